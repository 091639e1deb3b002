/*
 * Draws a repeating segment clipped to its window. Positions are kept in device pixels and divided
 * by the drawn image's ratio only when handed to the painter.
 */
#include "platform/menubar/StatusMarquee.h"

#include <QPainter>
#include <cmath>

namespace quillon {

int StatusMarquee::devicePixel(double points, double scale) {
    const double pixels = points * scale;
    // At scale 2, -0.75 points is -1.5 pixels, and floor(-1.0) gives -1.
    return scale == 1 ? qRound(pixels) : int(std::floor(pixels + 0.5));
}

bool StatusMarquee::sameAs(const StatusMarquee& other) const {
    return segment.cacheKey() == other.segment.cacheKey() && window == other.window && period == other.period &&
           top == other.top;
}

void StatusMarquee::paint(QPainter& painter, const QImage& drawn, QPoint origin, int column) const {
    // isNull() also rejects a period of 0 or less, which could keep the loops below from ending.
    if (isNull() || drawn.isNull()) return;
    const double ratio = drawn.devicePixelRatio() > 0 ? drawn.devicePixelRatio() : 1.0;
    const auto points = [ratio](int pixels) { return pixels / ratio; };
    const QRect shown = window.translated(origin);
    painter.save();
    painter.setClipRect(QRectF(points(shown.x()), points(shown.y()), points(shown.width()), points(shown.height())),
                        Qt::IntersectClip);
    // Every copy that reaches into the window, from the first one on.
    int x = column;
    while (x + drawn.width() <= window.left()) x += period;
    // With window left 10, width 20, period 30 and column -50, the first copy drawn is at 10.
    for (; x <= window.right(); x += period) {
        painter.drawImage(QPointF(points(origin.x() + x), points(origin.y() + top)), drawn);
    }
    painter.restore();
}

}  // namespace quillon
