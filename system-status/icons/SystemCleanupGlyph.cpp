/*
 * Draws a broom from constant coordinates on a 24 by 24 grid and scales the finished path once,
 * with separate factors for width and height, so a rectangle that is not square stretches it.
 */
#include "system-status/icons/SystemCleanupGlyph.h"

#include <QTransform>

namespace quillon::SystemCleanupGlyph {

GlyphPath path(const QRectF& rect) {
    GlyphPath broom;
    broom.addLine({16, 22}, {15, 18});
    // Handle and ferrule, left open.
    broom.moveTo({19, 14});
    broom.quadTo({20, 14}, {20, 13});
    broom.lineTo({20, 12});
    broom.quadTo({20, 10}, {18, 10});
    broom.lineTo({15, 10});
    broom.quadTo({14, 10}, {14, 9});
    broom.lineTo({14, 4});
    broom.cubicTo({14, 1.33}, {10, 1.33}, {10, 4});
    broom.lineTo({10, 9});
    broom.quadTo({10, 10}, {9, 10});
    broom.lineTo({6, 10});
    broom.quadTo({4, 10}, {4, 12});
    broom.lineTo({4, 13});
    broom.quadTo({4, 14}, {5, 14});
    // The brush head.
    broom.moveTo({19, 14});
    // The head starts back at (19, 14) and ends this edge at (5, 14), where the open handle
    // stopped, so the two strokes meet.
    broom.lineTo({5, 14});
    broom.lineTo({3, 21});
    broom.quadTo({3, 22}, {4, 22});
    broom.lineTo({20, 22});
    broom.quadTo({21, 22}, {21, 21});
    broom.close();
    broom.addLine({8, 22}, {9, 18});
    return broom.transformed(QTransform::fromScale(rect.width() / 24, rect.height() / 24));
}

}  // namespace quillon::SystemCleanupGlyph
