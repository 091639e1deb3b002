#pragma once
// The latest frames the list reported, kept for the panel's whole life. Writing
// here redraws nothing; the drag keeps its own copy of the frames it draws from
// while a drag or the sort mode is on.
#include "todo-panel/drag/model/TodoDragAnchor.h"

namespace quillon {

class TodoDragGeometry {
public:
    TodoDragFrames frames;
};

}  // namespace quillon
