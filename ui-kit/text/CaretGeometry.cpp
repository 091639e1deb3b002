/*
 * Shortens the caret equally at both ends when its shifted centre nears a box edge.
 */
#include "ui-kit/text/CaretGeometry.h"

#include <algorithm>
#include <cmath>

namespace quillon {

QRectF alignedCaretRect(const QRectF& proposed, double verticalOffset, std::optional<double> height, double scale) {
    const double centre = proposed.center().y() + verticalOffset;
    double half = std::min(centre - proposed.top(), 0.5 * height.value_or(proposed.height()));
    // For a box from 0 to 20 and offset 3, the centre is 13 and half is 7: 6 to 20.
    half = std::max(0.0, std::min(proposed.bottom() - centre, half));
    const double gridScale = scale > 0 ? scale : 1.0;
    const double x = std::round(proposed.left() * gridScale) / gridScale;  // halves away from zero
    return QRectF(x, centre - half, caretWidth, 2 * half);
}

}  // namespace quillon
