/*
 * Places the line and its dot with the same offsets from the slot, so they stay joined.
 */
#include "todo-panel/drag/model/TodoInsertionLineGeometry.h"

namespace quillon {

namespace {

constexpr double kAboveSlot = 1;
constexpr double kOverhang = 6;
constexpr double kDotSize = 4;

}  // namespace

TodoInsertionLineGeometry TodoInsertionLineGeometry::make(const QRectF& slot) {
    TodoInsertionLineGeometry geometry;
    const double y = slot.top() - kAboveSlot;
    const double x0 = slot.left() - kOverhang;
    const double x1 = slot.right() + kOverhang;
    if (x1 > x0) geometry.segments.append(QLineF(x0, y, x1, y));
    // QRectF takes a corner, hence the half dot size: a slot at left 16, top 100 has the dot's
    // centre at (10, 99) and its corner at (8, 97).
    geometry.dot = QRectF(slot.left() - kOverhang - kDotSize / 2, slot.top() - kAboveSlot - kDotSize / 2, kDotSize,
                          kDotSize);
    return geometry;
}

}  // namespace quillon
