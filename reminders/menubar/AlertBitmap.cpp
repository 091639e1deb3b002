/*
 * Works out the pixel size in doubles and checks it before narrowing to int, then allocates and
 * clears the bitmap.
 */
#include "reminders/menubar/AlertBitmap.h"

#include <QColorSpace>
#include <cmath>

namespace quillon {

QImage alertBitmap(const QSizeF& points, double scale) {
    // Written as negated comparisons so that NaN is refused too.
    if (!(points.width() > 0) || !(points.height() > 0) || !(scale > 0)) return {};
    const double width = std::ceil(points.width() * scale);
    const double height = std::ceil(points.height() * scale);
    if (width > 32767 || height > 32767) return {};
    QImage image(int(width), int(height), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return {};
    image.setDevicePixelRatio(scale);
    image.setColorSpace(QColorSpace::SRgb);
    image.fill(Qt::transparent);
    return image;
}

}  // namespace quillon
