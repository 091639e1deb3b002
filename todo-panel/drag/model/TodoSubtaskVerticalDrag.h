#pragma once
// One drag of a subtask row. A subtask is only ever reordered among the subtasks of
// the to-do that owns it, so its floating copy is kept inside that to-do's band of
// subtask rows (as far as the band is visible).
#include <QRectF>
#include <QUuid>
#include <optional>

#include "core/todo/TodoItem.h"
#include "core/todo/TodoSubitem.h"
#include "todo-panel/drag/model/TodoDragAnchor.h"

namespace quillon {

struct TodoSubtaskVerticalDrag {
    QUuid parentID;
    TodoSubitem child;
    QRectF originalFrame;
    double translationY = 0;
    double pointerY = 0;

    // The smallest rectangle around every subtask row of `parent`; none when it has
    // no subtasks or any of its rows has not reported a frame (a collapsed to-do).
    static std::optional<QRectF> bounds(const TodoItem& parent, const TodoDragFrames& frames);

    // Where the floating copy is drawn: the starting frame moved with the pointer,
    // held inside the visible part of the parent's band and no taller than it. None
    // for another to-do, without a band or a viewport, or when the band is out of view.
    std::optional<QRectF> previewFrame(const TodoItem& parent, const TodoDragFrames& frames) const;

    friend bool operator==(const TodoSubtaskVerticalDrag&, const TodoSubtaskVerticalDrag&) = default;
};

}  // namespace quillon
