/*
 * Fills two identical quotation-mark blocks in the palette's text colour. The shape is built once
 * per paint in grid coordinates from lines and quarter arcs, then fitted to the widget's
 * rectangle.
 */
#include "ui-kit/icons/MottoEmptyQuotation.h"

#include <QPainter>

#include "ui-kit/icons/GlyphPainting.h"
#include "ui-kit/icons/QuillonIcon.h"

namespace quillon {

namespace {

// A quarter-circle cubic from the current point `from` to `to`, leaving `from`
// along the unit axis `direction`; handles are 0.5523 of the radius.
void quarterArc(GlyphPath& path, QPointF from, QPointF to, double radius, QPointF direction) {
    // Over a quarter circle, to − from is the radius times the sum of the start and end
    // directions, so subtracting one leaves the other. From (5, 3) to (3, 5) with radius 2,
    // leaving left: (−1, 1) − (−1, 0) = (0, 1), down.
    const QPointF endDirection = (to - from) / radius - direction;
    const double handle = 0.5523 * radius;
    path.cubicTo(from + handle * direction, to - handle * endDirection, to);
}

// Each arc must start where the previous element ended, because quarterArc uses its from point
// only to work out the handles and adds no move.
void addBlock(GlyphPath& path, double dx) {
    auto p = [dx](double x, double y) { return QPointF(x + dx, y); };
    const QPointF left(-1, 0), right(1, 0), up(0, -1), down(0, 1);
    path.moveTo(p(5, 3));
    quarterArc(path, p(5, 3), p(3, 5), 2, left);
    path.lineTo(p(3, 11));
    quarterArc(path, p(3, 11), p(5, 13), 2, down);
    quarterArc(path, p(5, 13), p(6, 14), 1, right);
    path.lineTo(p(6, 15));
    quarterArc(path, p(6, 15), p(4, 17), 2, down);
    quarterArc(path, p(4, 17), p(3, 18), 1, left);
    path.lineTo(p(3, 20));
    quarterArc(path, p(3, 20), p(4, 21), 1, down);
    quarterArc(path, p(4, 21), p(10, 15), 6, right);
    path.lineTo(p(10, 5));
    quarterArc(path, p(10, 5), p(8, 3), 2, up);
    path.close();
}

}  // namespace

MottoEmptyQuotation::MottoEmptyQuotation(QWidget* parent) : QWidget(parent) {
    // Clicks go to whatever lies beneath the mark.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

GlyphPath MottoEmptyQuotation::outline() {
    GlyphPath path;
    addBlock(path, 0);
    // The blocks span x 3 to 10 and 14 to 21, so the pair is centred on 12.
    addBlock(path, 11);
    return path;
}

GlyphPath MottoEmptyQuotation::path(const QRectF& rect) { return outline().transformed(QuillonIcons::fitTransform(rect)); }

void MottoEmptyQuotation::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    fillGlyph(painter, path(QRectF(rect())), palette().color(QPalette::WindowText), Qt::WindingFill);
}

}  // namespace quillon
