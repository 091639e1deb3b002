/*
 * Carries calls both ways between a drag controller and the panel's controller. Queries read the
 * panel's state afresh on every call and drag events become panel calls. After attach(), each
 * stateChanged signal runs panelChanged(), which hands the sort mode to the drag and cancels it
 * once the panel no longer holds one.
 */
#include "todo-panel/drag/controller/TodoPanelDragHost.h"

#include <QGuiApplication>

#include "todo-panel/drag/controller/TodoDragController.h"
#include "todo-panel/frame/TodoPanelController.h"

namespace quillon {

TodoPanelDragHost::TodoPanelDragHost(TodoPanelController& panel, QObject* parent) : QObject(parent), panel_(panel) {}

void TodoPanelDragHost::attach(TodoDragController& drag) {
    drag_ = &drag;
    panel_.setDragSettler([this](bool commit) {
        // drag_ is a QPointer and turns null when the controller is destroyed, so a settler the
        // panel still holds then does nothing.
        if (drag_) drag_->settleDrag(commit);
    });
    connect(&panel_, &TodoPanelController::stateChanged, this, &TodoPanelDragHost::panelChanged);
    // The signal reports later changes only; this call copies the sort mode the panel is already
    // in.
    panelChanged();
}

bool TodoPanelDragHost::isEditing() const { return panel_.state().draft.has_value(); }

bool TodoPanelDragHost::dragCancelled() const { return panel_.state().dragCancelled; }

bool TodoPanelDragHost::reduceMotion() const { return panel_.reduceMotion(); }

bool TodoPanelDragHost::isApplicationActive() const {
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

bool TodoPanelDragHost::dragBegan(const QUuid& itemID, const std::optional<QUuid>& subtaskID) {
    const TodoPanelDrag wanted = subtaskID ? TodoPanelDrag::subtask(itemID, *subtaskID) : TodoPanelDrag::task(itemID);
    panel_.beginDrag(wanted);
    // Acceptance is read back from the state: the drag has begun only if the panel now holds
    // exactly the one asked for.
    return panel_.state().drag == wanted;
}

void TodoPanelDragHost::dragSettling() { panel_.setDragIsSettling(true); }

void TodoPanelDragHost::dragEnded() { panel_.cancelDrag(); }

void TodoPanelDragHost::gestureEnded() { panel_.dragGestureEnded(); }

void TodoPanelDragHost::panelChanged() {
    if (!drag_) return;
    const TodoPanelState& state = panel_.state();
    drag_->setSorting(state.isSorting);
    // The panel let go of the drag on its own: nothing of it may stay behind.
    if (!state.drag && !state.dragIsSettling && (drag_->state().inProgress() || drag_->state().dragIsSettling)) {
        drag_->cancelDrag();
    }
}

}  // namespace quillon
