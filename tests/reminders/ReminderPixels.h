#pragma once
// Reading the reminder alert's pixels in points, whatever scale it was drawn at.
#include <QColor>
#include <QImage>
#include <QPointF>
#include <cmath>
#include <cstdlib>

namespace quillon::test {

// The pixel under the point `at` of `image` (device pixel ratio applied).
inline QColor pixelAt(const QImage& image, QPointF at) {
    const double scale = image.devicePixelRatio();
    return QColor::fromRgba(image.pixel(int(std::floor(at.x() * scale)), int(std::floor(at.y() * scale))));
}

// Opaque and within `tolerance` of `expected` in each channel.
inline bool looksLike(const QColor& actual, const QColor& expected, int tolerance = 6) {
    return actual.alpha() == 255 && std::abs(actual.red() - expected.red()) <= tolerance &&
           std::abs(actual.green() - expected.green()) <= tolerance &&
           std::abs(actual.blue() - expected.blue()) <= tolerance;
}

inline bool isWhite(const QColor& color) { return looksLike(color, QColor(Qt::white), 10); }

}  // namespace quillon::test
