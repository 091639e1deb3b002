/*
 * Turns the mouse events of one handle into calls to the drag controller. A left press stores the
 * start point, moves measure their travel from it, and past the threshold each move looks the
 * to-do up in the store and reports it. Two fields hold the progress: pressPoint_ is set while a
 * press is tracked, active_ once the threshold is passed. An active gesture ends with
 * gestureEnded, and only a release calls finishDrag before it.
 */
#include "todo-panel/drag/view/TodoDragGesture.h"

#include <QMouseEvent>
#include <cmath>

#include "core/store/AppStore.h"
#include "todo-panel/drag/controller/TodoDragController.h"

namespace quillon {

TodoDragGesture* TodoDragGesture::forTask(QWidget* handle, QWidget* panelContent, TodoDragController& controller,
                                          const AppStore& store, const QUuid& itemID, double minimumDistance,
                                          bool takesPress) {
    return new TodoDragGesture(handle, panelContent, controller, store, itemID, std::nullopt, minimumDistance,
                               takesPress);
}

TodoDragGesture* TodoDragGesture::forSubtask(QWidget* handle, QWidget* panelContent, TodoDragController& controller,
                                             const AppStore& store, const QUuid& parentID, const QUuid& subtaskID,
                                             double minimumDistance, bool takesPress) {
    return new TodoDragGesture(handle, panelContent, controller, store, parentID, subtaskID, minimumDistance,
                               takesPress);
}

TodoDragGesture::TodoDragGesture(QWidget* handle, QWidget* panelContent, TodoDragController& controller,
                                 const AppStore& store, const QUuid& itemID, std::optional<QUuid> subtaskID,
                                 double minimumDistance, bool takesPress)
    : QObject(handle),
      handle_(handle),
      panelContent_(panelContent),
      controller_(&controller),
      store_(store),
      itemID_(itemID),
      subtaskID_(subtaskID),
      minimumDistance_(minimumDistance),
      takesPress_(takesPress) {
    // The handle is also the QObject parent, so the gesture is deleted along with it.
    handle->installEventFilter(this);
}

TodoDragGesture::~TodoDragGesture() {
    // The row went away under the pointer (the list rebuilt it): the gesture is over.
    if (active_ && controller_) controller_->gestureEnded();
}

QPointF TodoDragGesture::panelPoint(const QPointF& globalPosition) const {
    return panelContent_ ? panelContent_->mapFromGlobal(globalPosition) : QPointF();
}

bool TodoDragGesture::eventFilter(QObject* watched, QEvent* event) {
    if (watched != handle_) return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) {
            // Another button during a tracked press abandons the drag, but its own press still
            // goes on to the widget.
            if (pressPoint_) interrupt();
            return false;
        }
        // The pointer's later events come to the widget under it at the press (the
        // handle) whether or not it takes the press.
        pressPoint_ = panelPoint(mouse->globalPosition());
        active_ = false;
        if (!takesPress_) return false;
        mouse->accept();
        return true;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!pressPoint_ || !(mouse->buttons() & Qt::LeftButton)) return false;
        change(panelPoint(mouse->globalPosition()));
        // Read after change(), so the very move that crosses the threshold is already kept from
        // the widget.
        return active_;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!pressPoint_ || mouse->button() != Qt::LeftButton) return false;
        // Saved because end() clears active_; a release without a drag must still reach the widget
        // as a click.
        const bool wasActive = active_;
        end(true, panelPoint(mouse->globalPosition()));
        return wasActive;
    }
    // An ungrab that follows a normal release finds pressPoint_ already cleared and does nothing.
    case QEvent::UngrabMouse:
        // (Hiding does not end the gesture: the list may hide the row it lifts, and a
        // hidden widget keeps the pointer until the release.)
        if (pressPoint_) interrupt();
        return false;
    default:
        return false;
    }
}

void TodoDragGesture::change(const QPointF& point) {
    const QPointF travel = point - *pressPoint_;
    // Movement in any direction counts, though only the vertical part is reported: with a minimum
    // of 6, a travel of (4, 5) is about 6.4 long and starts the drag. Once active, moving back
    // towards the press point does not stop it.
    if (!active_ && std::hypot(travel.x(), travel.y()) < minimumDistance_) return;
    active_ = true;
    if (!controller_) return;
    const TodoSnapshot& snapshot = store_.snapshot();
    const qsizetype index = snapshot.activeIndex(itemID_);
    // If the to-do has left the active list the move is dropped, yet the gesture stays active, so
    // its end is still reported.
    if (index < 0) return;
    const TodoItem item = snapshot.active[index];  // a copy: the store may publish during the call
    if (!subtaskID_) {
        controller_->updateDrag(item, travel.y(), point.y());
        return;
    }
    for (const TodoSubitem& subtask : item.subtasks) {
        if (subtask.id == *subtaskID_) {
            controller_->updateChildDrag(subtask, item, travel.y(), point.y());
            return;
        }
    }
}

void TodoDragGesture::end(bool released, const QPointF& point) {
    const bool wasActive = active_;
    // Cleared before the controller is called, so an interruption during that call finds no press
    // and cannot end the gesture twice.
    pressPoint_.reset();
    active_ = false;
    if (!wasActive || !controller_) return;
    if (released) controller_->finishDrag(point.y());
    controller_->gestureEnded();
}

// The point is read only for a release, so an empty one will do here.
void TodoDragGesture::interrupt() { end(false, QPointF()); }

}  // namespace quillon
