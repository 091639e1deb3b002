/*
 * Fixes the end of a drag as plain values taken from the scene at the moment of release. A
 * cancelled drag takes the same path with its own slot as the target, so it glides home.
 */
#include "todo-panel/drag/model/TodoDragSettlePlan.h"

namespace quillon {

std::optional<TodoDragSettlePlan> TodoDragSettlePlan::make(const TodoDragScene& scene, const TodoDragState& state,
                                                           bool commit) {
    const std::optional<TodoReorderLayout> layout = scene.reorderLayout();
    const std::optional<QUuid> dragged = scene.draggedID();
    const std::optional<QRectF> preview = scene.previewFrame();
    if (!layout || !dragged || !preview) return std::nullopt;
    const qsizetype from = layout->indexOf(*dragged);
    if (from < 0) return std::nullopt;

    TodoDragSettlePlan plan;
    plan.draggedID = *dragged;
    plan.fromIndex = from;
    const std::optional<qsizetype> slot = state.dropSlot();
    plan.finalIndex = commit && slot ? *slot : from;
    // In A, B, C, D, moving B from 1 to slot 2 gives 3, before D; moving D to slot 1 gives 1.
    plan.storeDestination = plan.finalIndex > from ? plan.finalIndex + 1 : plan.finalIndex;
    if (state.childDrag) plan.parentID = state.childDrag->parentID;
    plan.startFrame = *preview;
    // The row was found in the layout, which has a frame for each id, so this always has a value.
    plan.landingFrame = *layout->frame(*dragged, *dragged, plan.finalIndex);
    plan.commit = commit;
    return plan;
}

}  // namespace quillon
