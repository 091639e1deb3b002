#pragma once
// One drag of a to-do card: a copy of the to-do taken when the drag began, its row
// frame at that moment, how far the pointer has moved vertically since (points,
// positive downwards) and where the pointer is now, all in panel coordinates.
#include <QRectF>

#include "core/todo/TodoItem.h"

namespace quillon {

struct TodoVerticalDrag {
    TodoItem item;
    QRectF originalFrame;
    double translationY = 0;
    double pointerY = 0;

    friend bool operator==(const TodoVerticalDrag&, const TodoVerticalDrag&) = default;
};

}  // namespace quillon
