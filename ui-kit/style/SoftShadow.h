#pragma once
// A blurred drop shadow under a shape, for raised cards. The shadow spreads about
// `radius` beyond the shape, moved by `offset`.
#include <QColor>
#include <QImage>
#include <QPainterPath>

class QPainter;

namespace quillon {

void paintSoftShadow(QPainter& painter, const QPainterPath& shape, const QColor& color, double radius, QPointF offset);

// Blurs a premultiplied ARGB image in place with three box passes (close to a
// Gaussian of standard deviation `sigma` pixels).
void blurImage(QImage& image, double sigma);

}  // namespace quillon
