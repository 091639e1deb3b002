/*
 * Carries layout from the list page to the drag controller, and shifts from the drag back to the
 * page. Redraws, resizes and store changes queue one report for the next event-loop turn, while a
 * scroll reports at once. A report measures the cards, the built subtask rows and the viewport in
 * the view's coordinates and passes them to the controller. In the other direction, each shift is
 * compared with the value last handed on, so only differences reach the cards. Reported frames
 * must stay free of shifts, or the drag would take its own displacement for a new layout.
 */
#include "todo-panel/drag/TodoListDragLink.h"

#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <cmath>

#include "core/store/AppStore.h"
#include "todo-panel/card/TodoSubtaskRow.h"
#include "todo-panel/card/TodoTaskCard.h"
#include "todo-panel/drag/TodoDragFeature.h"
#include "todo-panel/drag/controller/TodoDragController.h"
#include "todo-panel/drag/view/TodoDragGesture.h"
#include "todo-panel/drag/view/TodoRowShifts.h"
#include "todo-panel/frame/PopoverView.h"
#include "todo-panel/frame/TodoPanelController.h"
#include "todo-panel/list/TodoListPage.h"

namespace quillon {

TodoListDragLink::TodoListDragLink(TodoListPage& page, PopoverView& view, TodoDragFeature& feature)
    : QObject(&page), page_(page), view_(view), feature_(feature) {
    TodoPanelController& panel = view.controller();
    // The page redraws on these (it connected first); the frames follow on the next turn.
    connect(&panel, &TodoPanelController::stateChanged, this, &TodoListDragLink::scheduleReport);
    connect(&panel.store(), &AppStore::snapshotChanged, this, &TodoListDragLink::scheduleReport);
    connect(&panel.store(), &AppStore::highlightedReminderIDChanged, this, &TodoListDragLink::scheduleReport);
    // Children get no move event when the content scrolls.
    connect(page.scrollArea()->verticalScrollBar(), &QScrollBar::valueChanged, this, &TodoListDragLink::reportFrames);
    // Resizes, moves and shows of the page or its content change the mapped coordinates without a
    // store signal, so both widgets are watched.
    page.installEventFilter(this);
    page.content()->installEventFilter(this);
    connect(&feature.shifts(), &TodoRowShifts::shiftsChanged, this, &TodoListDragLink::applyShifts);
    page.setDragInstaller(installer());
    scheduleReport();
}

TodoDragInstaller TodoListDragLink::installer() {
    // The page may keep this function, so it holds a guarded pointer: once the link is destroyed,
    // a call does nothing instead of reaching freed memory.
    QPointer<TodoListDragLink> link(this);
    return [link](QWidget* handle, const TodoDragSource& source) {
        if (!link || !handle) return;
        // The list may hand the same handle out again: one gesture each, for the to-do or
        // subtask it shows now (a card the list reuses shows another to-do).
        const std::optional<QUuid> subtaskID = source.kind == TodoDragSource::Kind::subtask
                                                   ? std::optional<QUuid>(source.subtaskID)
                                                   : std::nullopt;
        if (TodoDragGesture* old = handle->findChild<TodoDragGesture*>(QString(), Qt::FindDirectChildrenOnly)) {
            // A matching gesture is kept. So is an active one, even for another to-do, because
            // deleting it would cut off the drag under way.
            if ((old->itemID() == source.itemID && old->subtaskID() == subtaskID) || old->isActive()) return;
            // Deleted at once rather than with deleteLater, so a later lookup cannot find the old
            // gesture beside the new one.
            delete old;
        }
        TodoDragController& controller = link->feature_.controller();
        const AppStore& store = link->view_.controller().store();
        if (source.kind == TodoDragSource::Kind::task) {
            TodoDragGesture::forTask(handle, &link->view_, controller, store, source.itemID, source.minimumDistance,
                                     source.isGrip);
        } else {
            TodoDragGesture::forSubtask(handle, &link->view_, controller, store, source.itemID, source.subtaskID,
                                        source.minimumDistance, source.isGrip);
        }
    };
}

bool TodoListDragLink::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::Show:
        scheduleReport();
        break;
    default:
        break;
    }
    // Events are only observed here; the base filter returns false, so the widget still handles
    // them.
    return QObject::eventFilter(watched, event);
}

void TodoListDragLink::scheduleReport() {
    // Several triggers in one turn share a single report. The flag is cleared before reporting, so
    // a request made during the report can queue the next one.
    if (reportQueued_) return;
    reportQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        reportQueued_ = false;
        reportFrames();
    });
}

QHash<QUuid, double> TodoListDragLink::restingTops() const {
    // Every listed card where it rests, built or not: the list's height arithmetic,
    // rounded as the list rounds the cards it draws, so the tops never carry a shift.
    const double origin = page_.content()->mapTo(&view_, QPoint(0, 0)).y();
    QHash<QUuid, double> tops;
    // With the content at y -40 and a slot top of 100.6, the card's top is -40 + 101 = 61.
    for (const QUuid& id : page_.order()) tops.insert(id, origin + std::lround(page_.cardSlot(id).top()));
    return tops;
}

void TodoListDragLink::reportFrames() {
    // mapTo needs the view to be an ancestor. While the page is outside it, nothing is reported
    // and the controller keeps its last frames.
    if (!view_.isAncestorOf(&page_)) return;
    TodoDragFrames frames;
    const QHash<QUuid, double> tops = restingTops();
    const double left = page_.content()->mapTo(&view_, QPoint(0, 0)).x();
    for (const QUuid& id : page_.order()) {
        const QRectF slot = page_.cardSlot(id);
        const double top = tops.value(id);
        // The height is rounded up, so a slot 52.3 high is reported as 53 and the frame never cuts
        // off the card's last partial pixel.
        frames.insert(TodoDragAnchor::row(id), QRectF(left + slot.left(), top, slot.width(), std::ceil(slot.height())));
        // Subtask rows move only among their siblings, inside a card that is built while dragged.
        const TodoTaskCard* card = page_.card(id);
        // A card that is not built still has its row frame from the slot arithmetic; only its
        // subtask frames are left out.
        if (!card) continue;
        const QList<TodoSubtaskRow*> rows = card->subtaskRows();
        const QList<double>& subtaskTops = card->layout().subtaskTops;
        // Stops at the shorter list, so a row without a computed top is not reported.
        for (qsizetype i = 0; i < rows.size() && i < subtaskTops.size(); ++i) {
            TodoSubtaskRow* row = rows[i];
            if (!row) continue;
            // The top comes from the layout's resting value instead of row->y(), which could carry
            // a shift. The left edge and the size are read from the widget.
            frames.insert(TodoDragAnchor::child(id, row->subtask().id),
                          QRectF(left + card->x() + row->x(), top + subtaskTops[i], row->width(), row->height()));
        }
    }
    const QRect viewport = page_.viewportFrame();
    // Without this entry no drag can start: updateDrag and updateChildDrag return early when the
    // viewport is missing.
    frames.insert(TodoDragAnchor::viewport(),
                  QRectF(QRect(page_.mapTo(&view_, viewport.topLeft()), viewport.size())));
    feature_.controller().setFrames(frames);
}

void TodoListDragLink::applyShifts() {
    const TodoRowShifts& shifts = feature_.shifts();
    // Cards: offsets and the lifted one.
    std::optional<QUuid> hiddenCard;
    std::optional<std::pair<QUuid, QUuid>> hiddenSubtask;
    // Every listed card, built or not: the list keeps the offsets of cards it has not built.
    for (const QUuid& id : page_.order()) {
        const double offset = shifts.offset(TodoDragAnchor::row(id));
        // A missing entry counts as 0. A card going from 0 to 48 is stored and passed on; going
        // back to 0 removes the entry and passes 0 once, so the card returns to rest.
        if (offset != cardOffsets_.value(id, 0)) {
            if (offset == 0) {
                cardOffsets_.remove(id);
            } else {
                cardOffsets_.insert(id, offset);
            }
            page_.setCardOffset(id, offset);
        }
        if (shifts.isHidden(TodoDragAnchor::row(id))) hiddenCard = id;
    }
    // Subtask rows shift inside their own card, built while one of them is dragged.
    for (TodoTaskCard* card : page_.cards()) {
        const QUuid id = card->item().id;
        // The reference holds through the inner loop because only the inner hash changes there;
        // inserting into subtaskOffsets_ meanwhile could invalidate it.
        QHash<QUuid, double>& rows = subtaskOffsets_[id];
        for (const TodoSubitem& subtask : card->item().subtasks) {
            const TodoDragAnchor anchor = TodoDragAnchor::child(id, subtask.id);
            const double rowOffset = shifts.offset(anchor);
            if (rowOffset != rows.value(subtask.id, 0)) {
                if (rowOffset == 0) {
                    rows.remove(subtask.id);
                } else {
                    rows.insert(subtask.id, rowOffset);
                }
                card->setSubtaskOffset(subtask.id, rowOffset);
            }
            if (shifts.isHidden(anchor)) hiddenSubtask = std::make_pair(id, subtask.id);
        }
    }
    if (hiddenCard != hiddenCard_) {
        hiddenCard_ = hiddenCard;
        page_.setHiddenCard(hiddenCard);
    }
    if (hiddenSubtask != hiddenSubtask_) {
        // The old row is shown again before the new one is hidden, since the two may belong to
        // different cards. A card that is no longer built is skipped.
        if (hiddenSubtask_) {
            if (TodoTaskCard* card = page_.card(hiddenSubtask_->first)) card->setHiddenSubtask(std::nullopt);
        }
        hiddenSubtask_ = hiddenSubtask;
        if (hiddenSubtask) {
            if (TodoTaskCard* card = page_.card(hiddenSubtask->first)) card->setHiddenSubtask(hiddenSubtask->second);
        }
    }
    // setFrames ignores an equal set, so a report that finds nothing new stops there.
    scheduleReport();
}

std::optional<QRectF> TodoListDragLink::restingContentFrame(const QUuid& rowID) const {
    const TodoDragFrames& frames = feature_.controller().frames();
    const QPointF origin = page_.content()->mapTo(&view_, QPoint(0, 0));
    // A request names only a row id, without its kind or parent, so both kinds of key are
    // searched.
    for (auto it = frames.cbegin(); it != frames.cend(); ++it) {
        const TodoDragAnchor& anchor = it.key();
        const bool matches = (anchor.kind == TodoDragAnchor::Kind::row && anchor.id == rowID) ||
                             (anchor.kind == TodoDragAnchor::Kind::child && anchor.childID == rowID);
        // Taking away the content's origin turns view coordinates into scroll positions: with the
        // origin at -200, a row at 50 in the view lies at 250 in the content. Stored frames and
        // origin agree because scrolling reports at once.
        if (matches) return it.value().translated(-origin);
    }
    return std::nullopt;
}

void TodoListDragLink::scrollToRow(const TodoScrollRequest& request) {
    const std::optional<QRectF> row = restingContentFrame(request.rowID);
    if (!row) return;
    QScrollBar* bar = page_.scrollArea()->verticalScrollBar();
    const int viewportHeight = page_.scrollArea()->viewport()->height();
    // For a row from 500 to 540 and a viewport 300 high, the top anchor scrolls to 500 and the
    // bottom anchor to 240. setValue keeps the result within the bar's range.
    const double target = request.anchor == TodoScrollAnchor::top ? row->top() : row->bottom() - viewportHeight;
    bar->setValue(int(std::lround(target)));
    // setValue sends no signal when the value stays the same, so the frames are also reported
    // directly; a repeated set costs no redraw.
    reportFrames();
}

QPixmap TodoListDragLink::dragPicture(const TodoDragAnchor& anchor) {
    QWidget* widget = nullptr;
    if (anchor.kind == TodoDragAnchor::Kind::row) {
        widget = page_.card(anchor.id);
    } else if (anchor.kind == TodoDragAnchor::Kind::child) {
        if (TodoTaskCard* card = page_.card(anchor.id)) widget = card->subtaskRow(anchor.childID);
    }
    // The viewport anchor, or a row whose card is not built, ends here with a null picture.
    if (!widget) return {};
    return widget->grab();
}

}  // namespace quillon
