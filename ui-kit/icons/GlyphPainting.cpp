/*
 * Draws a glyph path as a stroke or a fill and leaves the painter's state as it was; antialiasing
 * is left to the caller.
 */
#include "ui-kit/icons/GlyphPainting.h"

#include <QPainter>
#include <QPen>

namespace quillon {

void strokeGlyph(QPainter& painter, const GlyphPath& path, double width, const QColor& color) {
    if (path.isEmpty()) return;
    QPen pen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    pen.setMiterLimit(10);
    painter.save();
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path.toPainterPath());
    painter.restore();
}

void fillGlyph(QPainter& painter, const GlyphPath& path, const QColor& color, Qt::FillRule rule) {
    if (path.isEmpty()) return;
    painter.save();
    // Without this the painter's current pen would also outline the shape and make it larger.
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPath(path.toPainterPath(rule));
    painter.restore();
}

}  // namespace quillon
