#pragma once
// One step of scrolling while a card is held near the top or bottom edge of the
// visible list: reveal the nearest row hidden in that direction. The list runs a
// step on every tick of the 0.1 s drag-scroll timer and the rows report their new
// frames after each scroll, so the next step goes on from there. Pure.
#include <QUuid>
#include <optional>

#include "core/todo/TodoSnapshot.h"
#include "todo-panel/drag/model/TodoDragAnchor.h"
#include "todo-panel/drag/model/TodoDragState.h"

namespace quillon {

// Which edge of the row meets the same edge of the visible list after the scroll.
enum class TodoScrollAnchor { top, bottom };

struct TodoScrollRequest {
    QUuid rowID;  // a to-do's id, or a subtask's id during a subtask drag
    TodoScrollAnchor anchor = TodoScrollAnchor::top;

    friend bool operator==(const TodoScrollRequest&, const TodoScrollRequest&) = default;
};

class TodoAutoScroll {
public:
    // How close to an edge (strictly) the pointer must come to scroll.
    static constexpr double kEdgeZone = 24;
    // How far past an edge a row must reach to count as hidden.
    static constexpr double kHiddenSlack = 1;
    // The drag-scroll timer's interval.
    static constexpr double kInterval = 0.1;

    // None while nothing is dragged, while a drag lands, without a viewport frame, or
    // when no row is hidden on the side the pointer is near.
    static std::optional<TodoScrollRequest> step(const TodoDragState& state, const TodoSnapshot& snapshot,
                                                 const TodoDragFrames& frames);
};

}  // namespace quillon
