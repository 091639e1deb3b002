// Dragging tiles: reordering within a section, pinning and unpinning across the
// two sections, growing the panel while a drag needs room, scrolling near the
// edges, and refusing a pin when the menu bar is full.
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

#include "quick-launch/panel/QuickLaunchActionButton.h"
#include "quick-launch/panel/QuickLaunchCanvas.h"
#include "quick-launch/panel/QuickLaunchTile.h"
#include "quick-launch/panel/QuickLaunchViewController.h"
#include "quick-launch/store/QuickLaunchStore.h"

namespace quillon {

bool QuickLaunchViewController::inDropArea(QPointF point) const {
    return point.x() >= 0 && point.x() <= QuickLaunchLayout::canvasWidth && point.y() > 65 && point.y() < displayLayout().footerY();
}

// dragOffset_ holds the distance from the tile's corner to the grip, so the preview keeps the same
// spot under the pointer: a press at (130, 100) on a tile at (112, 88) gives (18, 12). The drag
// fields have to be set before updateDrag(), which reads dragID_.
void QuickLaunchViewController::beginDrag(const QuickLaunchItem& item, QPointF point, const QRectF& frame) {
    clearToast();
    dragBaseLayout_ = layout();
    dragExpandedLayout_ = layout();
    dragID_ = item.id;
    dragOffset_ = point - frame.topLeft();
    lastDragScrollTime_ = 0;
    syncCaptionTooltip(root_->isVisible());
    updateDrag(point);
}

void QuickLaunchViewController::updateDrag(QPointF point) {
    dragPoint_ = point;
    if (dragID_ && inDropArea(point)) {
        const DropTarget target = dropTarget(point, *dragID_);
        const auto& state = store_.state();
        const bool fromPinned = std::any_of(state.upper.begin(), state.upper.end(), [&](const auto& item) { return item.id == *dragID_; });
        const QuickLaunchLayout shown = displayLayout();
        const int upper = static_cast<int>(state.upper.size()) + (target.upper && !fromPinned ? 1 : 0);
        const int lower = static_cast<int>(state.lower.size()) + (!target.upper && fromPinned ? 1 : 0);
        // Taking the larger of the shown and the needed count keeps this step from shrinking the
        // layout. With 4 pinned tiles, a panel-only tile held over the upper section needs 5
        // places there, which adds a second pinned row, while its own section keeps its count.
        dragExpandedLayout_ = QuickLaunchLayout{std::max(shown.upperCount, upper), std::max(shown.lowerCount, lower), false};
    }
    const int height = static_cast<int>(displayLayout().height());
    if (panel_ && panel_->height() != height) {
        panel_->resize(panel_->width(), height);
        reportHeight();
    }
    for (auto* tile : tiles()) {
        tile->syncMore();
        tile->update();
    }
    for (auto* button : actionButtons()) {
        // Buttons below y 100 count as the footer row and follow it; a button placed higher stays
        // put.
        if (button->geometry().y() > 100) button->move(button->x(), static_cast<int>(displayLayout().footerY()));
    }
    if (panel_) panel_->update();
}

// The sections split 15.5 points above the boundary, and the index ignores the dragged item. With
// one pinned row, the point (400, 100) lies above 184.5, so it is pinned: row 12 / 98 gives 0,
// column 378 / 90 gives 4 and is clamped to 3. With two other pinned items the index is then
// capped at 2, which appends.
QuickLaunchViewController::DropTarget QuickLaunchViewController::dropTarget(QPointF point, const QUuid& id) const {
    const QuickLaunchLayout shown = displayLayout();
    const double boundary = 200 + 98.0 * shown.extraPinnedRows();
    const bool pinned = point.y() < boundary - 15.5;
    const auto& list = pinned ? store_.state().upper : store_.state().lower;
    const int count = static_cast<int>(std::count_if(list.begin(), list.end(), [&](const auto& item) { return item.id != id; }));
    const int row = static_cast<int>((point.y() - (pinned ? 88 : boundary + 24)) / 98);
    const int column = static_cast<int>((point.x() - 22) / 90);
    const int index = std::min(std::clamp(column, 0, 3) + 4 * std::max(row, 0), count);
    return {pinned, index};
}

// Works out the order a section would have if the item were dropped now, without touching the
// store. The item is taken out before it is inserted because the target index ignores it: A B C D
// with A held over the third cell becomes B C A D.
std::vector<QuickLaunchItem> QuickLaunchViewController::dragItems(bool upper) const {
    std::vector<QuickLaunchItem> items = upper ? store_.state().upper : store_.state().lower;
    if (!dragID_ || !dragPoint_ || !inDropArea(*dragPoint_)) return items;
    const auto dragged = store_.state().find(*dragID_);
    if (!dragged) return items;
    const DropTarget target = dropTarget(*dragPoint_, *dragID_);
    items.erase(std::remove_if(items.begin(), items.end(), [&](const auto& item) { return item.id == dragged->id; }), items.end());
    if (target.upper == upper) items.insert(items.begin() + std::min<qsizetype>(target.index, static_cast<qsizetype>(items.size())), *dragged);
    return items;
}

std::optional<QRectF> QuickLaunchViewController::dragPreviewFrame() const {
    if (!dragID_ || !dragPoint_) return std::nullopt;
    return QRectF(*dragPoint_ - dragOffset_, QSizeF(90, 90));
}

void QuickLaunchViewController::autoscrollDrag(QPointF point) {
    QWidget* clip = scroll_->viewport();
    const QPointF local = clip->mapFrom(root_, point.toPoint());
    if (local.x() < 0 || local.x() > clip->width()) return;
    double step = 0;
    if (local.y() < 28) step = -12;
    else if (local.y() > clip->height() - 28) step = 12;
    else return;
    const double now = clock_.uptime();
    // However often the pointer moves, the panel scrolls at most 60 times a second, 12 points each
    // time.
    if (now - lastDragScrollTime_ < 1.0 / 60) return;
    lastDragScrollTime_ = now;
    QScrollBar* bar = scroll_->verticalScrollBar();
    const double top = bar->value();
    // The position stays between the ends: a 500-point panel in a 400-point viewport goes from 95
    // to 100, not 107.
    const double target = std::min(std::max(0.0, static_cast<double>(panel_->height() - clip->height())), std::max(0.0, top + step));
    bar->setValue(static_cast<int>(target));
}

// Stores nothing; a new order has to be written through move().
void QuickLaunchViewController::endDrag() {
    dragID_.reset();
    dragPoint_.reset();
    dragBaseLayout_.reset();
    dragExpandedLayout_.reset();
    refresh();
}

void QuickLaunchViewController::move(const QUuid& id, bool upper, std::optional<int> index) {
    const auto& state = store_.state();
    const bool alreadyPinned = std::any_of(state.upper.begin(), state.upper.end(), [&](const auto& item) { return item.id == id; });
    // Room is asked for only when an item enters the pinned section, and an absent canPin counts
    // as room. A refusal keeps the order and sets capacityID_, which cancel() clears before it
    // will close the panel.
    if (upper && !alreadyPinned && !(canPin ? canPin() : true)) {
        store_.saved();
        capacityID_ = id;
        refresh();
        return;
    }
    capacityID_.reset();
    store_.move(id, upper, index ? std::optional<qsizetype>(*index) : std::nullopt);
    refresh();
}

}  // namespace quillon
