#pragma once
// What a drag looks like right now, worked out afresh from the drag state, the
// store's snapshot and the current frames: which list is being reordered, where the
// held card would land, where its floating copy is drawn, how far every other row
// is pushed aside, the visible card inside a row frame, and whether a dragged
// subtask has been pulled outside its own to-do. Keeps nothing; pure.
#include <QHash>
#include <QRectF>
#include <QUuid>
#include <optional>

#include "core/todo/TodoSnapshot.h"
#include "todo-panel/drag/model/TodoDragAnchor.h"
#include "todo-panel/drag/model/TodoDragState.h"
#include "todo-panel/drag/model/TodoReorderLayout.h"

namespace quillon {

class TodoDragScene {
public:
    // All three must outlive the scene.
    TodoDragScene(const TodoDragState& state, const TodoSnapshot& snapshot, const TodoDragFrames& frames)
        : state_(state), snapshot_(snapshot), frames_(frames) {}

    // The open to-do that owns the dragged subtask (nullptr when none or it is gone).
    const TodoItem* draggedParent() const;
    std::optional<QUuid> draggedID() const;
    // The list being reordered; none unless every one of its rows has reported a frame.
    std::optional<TodoReorderLayout> reorderLayout() const;
    // The frame the held card would take in the current slot.
    std::optional<QRectF> destinationFrame() const;
    // Where the floating copy is drawn (the landing frame while settling).
    std::optional<QRectF> previewFrame() const;
    // Vertical shift of a row that is not dragged. A row outside the list being
    // reordered (such as the menu-bar to-do's card) is not shifted.
    double displacedOffset(const QUuid& id) const;
    // Every non-zero shift at once (one walk of the list, for redrawing all rows).
    QHash<QUuid, double> displacedOffsets() const;
    // The visible card inside a row frame (subtask rows are indented under their to-do).
    QRectF cardFrame(const QRectF& rowFrame) const { return cardFrame(rowFrame, state_.isSubtaskDrag()); }
    static QRectF cardFrame(const QRectF& rowFrame, bool subtaskDrag);
    // The band of the dragged subtask's siblings, when it can be measured.
    std::optional<QRectF> siblingBand() const;
    // A dragged subtask's pointer is above or below its to-do's subtask band.
    bool childAtBoundary() const;

    std::optional<QRectF> viewportFrame() const;

private:
    const TodoDragState& state_;
    const TodoSnapshot& snapshot_;
    const TodoDragFrames& frames_;
};

}  // namespace quillon
