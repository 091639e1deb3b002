#pragma once
// What a drag needs of the list it reorders, beyond the frames the list reports:
// scrolling a row into view at the visible area's top or bottom edge (no animation),
// and a picture of a row's content for the floating copy.
//
// The list reports its frames to `TodoDragController::setFrames` after every layout
// pass and every scroll: each to-do group under `row`, each subtask row under
// `child`, and the visible area of the list under `viewport`, in panel coordinates.
// Frames are the resting ones, without the shifts the drag asks rows to draw with.
#include <QPixmap>

#include "todo-panel/drag/model/TodoAutoScroll.h"
#include "todo-panel/drag/model/TodoDragAnchor.h"

namespace quillon {

class TodoDragListPort {
public:
    virtual ~TodoDragListPort() = default;

    virtual void scrollToRow(const TodoScrollRequest& request) = 0;
    // The content of a to-do group (`row`) or subtask row (`child`) as the list draws
    // it, on a transparent background, at the row frame's size; a null picture when
    // the row is not shown.
    virtual QPixmap dragPicture(const TodoDragAnchor& anchor) = 0;
};

}  // namespace quillon
