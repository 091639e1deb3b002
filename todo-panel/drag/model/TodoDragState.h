#pragma once
// Everything one drag of the to-do panel keeps while it runs: the to-do or subtask
// being dragged (never both), the slot it would be dropped into, and the landing
// that glides the floating copy into place before the move is saved.
#include <QRectF>
#include <QUuid>
#include <optional>

#include "todo-panel/drag/model/TodoSubtaskVerticalDrag.h"
#include "todo-panel/drag/model/TodoVerticalDrag.h"

namespace quillon {

struct TodoDragState {
    std::optional<TodoVerticalDrag> drag;
    std::optional<TodoSubtaskVerticalDrag> childDrag;
    // Slots: indexes into the provisional order of the list being reordered.
    std::optional<qsizetype> parentDropIndex;
    std::optional<qsizetype> childDropIndex;
    bool dragIsSettling = false;
    std::optional<QRectF> landingFrame;  // where the floating copy lands (settling only)
    std::optional<QUuid> landingToken;   // the landing whose save is still due
    double dragFeedbackOpacity = 1;      // slot tint, insertion line and card backdrop
    bool sortCursorPushed = false;

    bool inProgress() const { return drag.has_value() || childDrag.has_value(); }
    bool isSubtaskDrag() const { return childDrag.has_value(); }
    // The slot of the drag in progress (a subtask drag wins where both are looked at).
    std::optional<qsizetype> dropSlot() const { return childDrag ? childDropIndex : parentDropIndex; }

    friend bool operator==(const TodoDragState&, const TodoDragState&) = default;
};

}  // namespace quillon
