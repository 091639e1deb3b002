#pragma once
// How a drag ends when it is let go or sent back: the slot the card lands in, the
// frame it glides to, and the move the store is given afterwards. The store's
// destination counts positions in the list before the move (insert before), so a
// row moved down passes its slot plus one. Pure.
#include <QRectF>
#include <QUuid>
#include <optional>

#include "todo-panel/drag/model/TodoDragScene.h"

namespace quillon {

struct TodoDragSettlePlan {
    QUuid draggedID;
    std::optional<QUuid> parentID;  // set for a subtask: the move stays inside this to-do
    qsizetype fromIndex = 0;        // the dragged row's own slot
    qsizetype finalIndex = 0;       // the slot it lands in
    qsizetype storeDestination = 0;
    QRectF startFrame;    // the floating copy where it was let go
    QRectF landingFrame;  // the slot's frame
    bool commit = false;

    // None when the drag has no layout, its row is not in it, or there is no floating
    // copy: then the drag ends on the spot and nothing moves.
    static std::optional<TodoDragSettlePlan> make(const TodoDragScene& scene, const TodoDragState& state,
                                                  bool commit);

    friend bool operator==(const TodoDragSettlePlan&, const TodoDragSettlePlan&) = default;
};

}  // namespace quillon
