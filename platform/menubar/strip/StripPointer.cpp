/*
 * Turns pointer events on the strip into hover signals, clicks and Ctrl-drag reordering. Presses,
 * moves and releases store their position in last_, so hover can be worked out again when the
 * layout changes under a resting pointer. A press on an item begins either a click, kept in
 * pressed_, or a drag, kept in dragged_, and the release completes it.
 */
#include "platform/menubar/strip/StripPointer.h"

#include "platform/menubar/strip/StripStatusBar.h"
#include "platform/menubar/strip/StripStatusItem.h"

namespace quillon::strip {

StripPointer::StripPointer(StripStatusBar& bar) : bar_(bar) {}

const StatusItem* StripPointer::hovered() const {
    return hovered_.data();
}

const StatusItem* StripPointer::dragged() const {
    return dragged_.data();
}

void StripPointer::pressed(QPointF position, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    last_ = position;
    hoverAt(position);
    StripStatusItem* item = bar_.itemAtIndex(bar_.indexAt(position));
    if (!item) return;
    if (button == Qt::LeftButton && (modifiers & Qt::ControlModifier)) {
        dragged_ = item;
        pressed_ = nullptr;
        // Kept so that finishDrag can tell a real reorder from a Ctrl-click that moved nothing.
        orderBeforeDrag_ = bar_.orderedItems();
        bar_.buttonChanged(item, StatusButton::Aspect::highlight);  // drawn lifted while dragged
        return;
    }
    if (button == Qt::LeftButton || button == Qt::RightButton) {
        pressed_ = item;
        pressedButton_ = button;
    }
}

void StripPointer::moved(QPointF position, Qt::MouseButtons buttons) {
    last_ = position;
    if (dragged_) {
        const int from = bar_.indexOf(dragged_);
        const int to = reorderTarget(bar_.slotList(), from, position.x());
        if (to != from) bar_.moveItem(from, to);  // lays out again, which re-checks hover
        else hoverAt(position);
        return;
    }
    hoverAt(position);
}

void StripPointer::released(QPointF position, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    last_ = position;
    if (dragged_ && button == Qt::LeftButton) {
        finishDrag();
        hoverAt(position);
        return;
    }
    // The press is copied and cleared before hoverAt, whose signals may run code that deletes the
    // item; the QPointer is then null and no click is sent.
    QPointer<StripStatusItem> item = pressed_;
    const bool sameButton = button == pressedButton_;
    pressed_ = nullptr;
    pressedButton_ = Qt::NoButton;
    hoverAt(position);
    if (!item || !sameButton || bar_.itemAtIndex(bar_.indexAt(position)) != item) return;
    StatusClick click;
    click.kind = button == Qt::RightButton ? StatusClick::Kind::secondary : StatusClick::Kind::primary;
    click.modifiers = modifiers;
    item->stripButton()->sendClick(click);
}

void StripPointer::left() {
    last_.reset();
    hoverAt(std::nullopt);
}

void StripPointer::windowMoved(double dx) {
    // last_ is relative to the window, so when the window moves right by 32 a resting pointer at x
    // 100 is now at x 68.
    if (last_) last_->rx() -= dx;
}

void StripPointer::layoutChanged() {
    hoverAt(last_);
}

void StripPointer::forget(const StatusItem* item) {
    if (hovered_ == item) hovered_ = nullptr;
    if (pressed_ == item) pressed_ = nullptr;
    if (dragged_ == item) {
        dragged_ = nullptr;
        orderBeforeDrag_.clear();
    }
    // If the removed item stayed in this list, finishDrag would take its absence from the bar for
    // a reorder.
    orderBeforeDrag_.removeAll(const_cast<StatusItem*>(item));
}

void StripPointer::hoverAt(const std::optional<QPointF>& position) {
    StripStatusItem* now = position ? bar_.itemAtIndex(bar_.indexAt(*position)) : nullptr;
    if (now == hovered_) return;
    QPointer<StripStatusItem> previous = hovered_;
    // Updated before the signals go out, so a handler that comes back here sees the new state. If
    // it changed hovered_ during the exit signal, the enter signal below is skipped.
    hovered_ = now;
    const quint64 window = bar_.windowNumber();
    if (previous) previous->stripButton()->sendExited(window);
    if (now && hovered_ == now) now->stripButton()->sendEntered(window);
}

void StripPointer::finishDrag() {
    StripStatusItem* item = dragged_;
    // Cleared before buttonChanged, so that dragged() no longer names the item when its highlight
    // is looked at again.
    dragged_ = nullptr;
    const bool changed = bar_.orderedItems() != orderBeforeDrag_;
    orderBeforeDrag_.clear();
    if (item) bar_.buttonChanged(item, StatusButton::Aspect::highlight);
    if (!changed) return;
    bar_.rememberOrder();
    emit bar_.itemsReordered();
}

}  // namespace quillon::strip
