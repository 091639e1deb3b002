#include "todo-panel/drag/TodoDragFeature.h"

#include "platform/motion/QtFrameClock.h"

#include "todo-panel/drag/controller/TodoDragController.h"
#include "todo-panel/drag/controller/TodoPanelDragHost.h"
#include "todo-panel/drag/controller/TodoSortCursor.h"
#include "todo-panel/drag/view/TodoDragOverlay.h"
#include "todo-panel/drag/view/TodoRowShifts.h"
#include "todo-panel/frame/PopoverView.h"
#include "todo-panel/frame/TodoPanelController.h"

namespace quillon {

TodoDragFeature::TodoDragFeature(PopoverView& view, Services services, QObject* parent)
    : QObject(parent), view_(view), host_(std::make_unique<TodoPanelDragHost>(view.controller())) {
    if (!services.frames) {
        ownFrames_ = std::make_unique<QtFrameClock>();
        services.frames = ownFrames_.get();
    }
    TodoSortCursor& cursor = services.cursor ? *services.cursor : QtSortCursor::shared();
    controller_ = std::make_unique<TodoDragController>(view.controller().store(), *host_, *services.timers, cursor);
    host_->attach(*controller_);
    // The overlay hears of a drag before the rows do, so that it takes its picture of
    // the lifted row before the list hides it.
    overlay_ = new TodoDragOverlay(*controller_, *services.frames, &view);
    view.setDragOverlay(overlay_);
    shifts_ = std::make_unique<TodoRowShifts>(*controller_, *host_, *services.frames);
    connect(controller_.get(), &TodoDragController::changed, this, &TodoDragFeature::showBoundaryToast);
}

TodoDragFeature::~TodoDragFeature() {
    // The overlay reads the controller: it goes first (unless the view took it along).
    delete overlay_.data();
}

TodoDragOverlay& TodoDragFeature::overlay() const { return *overlay_; }

void TodoDragFeature::setList(TodoDragListPort* list) {
    controller_->setList(list);
    if (overlay_) overlay_->setList(list);
}

void TodoDragFeature::showBoundaryToast() {
    const TodoDragScene scene = controller_->scene();
    const TodoItem* parent = scene.childAtBoundary() ? scene.draggedParent() : nullptr;
    view_.setBoundaryToast(parent ? std::optional<QString>(parent->title) : std::nullopt);
}

}  // namespace quillon
