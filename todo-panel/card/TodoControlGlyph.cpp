/*
 * Builds each glyph as an open path in a small box and strokes it centred in a given frame. The
 * static path and paint functions need no widget, so other controls can draw the same glyphs; the
 * widget itself just supplies its kind, size and colour.
 */
#include "todo-panel/card/TodoControlGlyph.h"

#include <QPainter>

namespace quillon {

TodoControlGlyph::TodoControlGlyph(Kind kind, double addSize, QWidget* parent)
    : QWidget(parent), kind_(kind), addSize_(addSize) {
    // Clicks pass through to the widget beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QPainterPath TodoControlGlyph::path(Kind kind, double addSize) {
    QPainterPath path;
    switch (kind) {
    case Kind::add: {
        // Half the arm length, less the round caps, which add 0.75 at each end. For an addSize of
        // 11, h is 4.75 and the strokes run from 3.75 to 13.25, so the drawn plus measures exactly
        // 11.
        const double h = (addSize - kLineWidth) * 0.5;
        path.moveTo(8.5 - h, 8.5);
        path.lineTo(8.5 + h, 8.5);
        path.moveTo(8.5, 8.5 - h);
        path.lineTo(8.5, 8.5 + h);
        break;
    }
    case Kind::expand:
        path.moveTo(4.5, 7.5);
        path.lineTo(10, 13);
        path.lineTo(15.5, 7.5);
        break;
    case Kind::collapse:
        path.moveTo(7.5, 4.5);
        path.lineTo(13, 10);
        path.lineTo(7.5, 15.5);
        break;
    case Kind::confirm:
        path.moveTo(5.5, 10);
        path.lineTo(9.5, 14);
        path.lineTo(18, 4);
        break;
    case Kind::cancel:
        path.moveTo(5.5, 4);
        path.lineTo(16, 14.5);
        path.moveTo(16, 4);
        path.lineTo(5.5, 14.5);
        break;
    }
    return path;
}

double TodoControlGlyph::boxSide(Kind kind) { return kind == Kind::add ? 17 : 20; }

void TodoControlGlyph::paint(QPainter& painter, const QRectF& frame, Kind kind, double addSize, const QColor& color) {
    const double side = boxSide(kind);
    // In a 28 × 28 frame, a 20-wide box starts at 4, 4.
    const QPointF origin(frame.center().x() - side / 2, frame.center().y() - side / 2);
    QPen pen(color, kLineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    pen.setMiterLimit(10);
    // The caller's pen, brush and render hints come back after the drawing.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path(kind, addSize).translated(origin));
    painter.restore();
}

void TodoControlGlyph::setKind(Kind kind) {
    if (kind_ == kind) return;
    kind_ = kind;
    update();
}

void TodoControlGlyph::setColor(const QColor& color) {
    if (color_ == color) return;
    color_ = color;
    update();
}

void TodoControlGlyph::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Until setColor supplies a valid colour, the palette's text colour is used.
    paint(painter, rect(), kind_, addSize_, color_.isValid() ? color_ : palette().color(QPalette::WindowText));
}

}  // namespace quillon
