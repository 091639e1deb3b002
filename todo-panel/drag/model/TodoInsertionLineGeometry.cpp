#include "todo-panel/drag/model/TodoInsertionLineGeometry.h"

#include <algorithm>

namespace quillon {

namespace {

constexpr double kAboveSlot = 1;
constexpr double kOverhang = 6;
constexpr double kCardClearance = 1;  // the line stops this far from the copy's sides
constexpr double kDotSize = 4;

}  // namespace

TodoInsertionLineGeometry TodoInsertionLineGeometry::make(const QRectF& slot, const std::optional<QRectF>& card) {
    TodoInsertionLineGeometry geometry;
    const double y = slot.top() - kAboveSlot;
    double x0 = slot.left() - kOverhang;
    const double x1 = slot.right() + kOverhang;
    if (card && y >= card->top() - kCardClearance && y <= card->bottom() + kCardClearance) {
        const double gapStart = std::max(x0, card->left() - kCardClearance);
        if (x0 < gapStart) geometry.segments.append(QLineF(x0, y, gapStart, y));
        x0 = card->right() + kCardClearance;
    }
    if (x1 > x0) geometry.segments.append(QLineF(x0, y, x1, y));
    geometry.dot = QRectF(slot.left() - kOverhang - kDotSize / 2, slot.top() - kAboveSlot - kDotSize / 2, kDotSize,
                          kDotSize);
    return geometry;
}

}  // namespace quillon
