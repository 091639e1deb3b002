/*
 * Finds the horizontal extent of a picture's visible pixels. The picture is brought to a bitmap at
 * the measuring scale, reused or redrawn, then scanned row by row from both sides, and the
 * outermost columns are turned back into points.
 */
#include "platform/menubar/StatusImageInk.h"

#include <QColorSpace>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace quillon::StatusImageInk {

std::optional<QRectF> bounds(const QImage& image) {
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) return std::nullopt;
    const double ratio = image.devicePixelRatio() > 0 ? image.devicePixelRatio() : 1.0;
    const QSizeF points(image.width() / ratio, image.height() / ratio);
    QImage bitmap;
    if (ratio == kMeasuringScale && image.format() == QImage::Format_ARGB32_Premultiplied) {
        bitmap = image;  // already what a redraw would give
    } else {
        bitmap = QImage(std::max(1, int(std::ceil(points.width() * kMeasuringScale))),
                        std::max(1, int(std::ceil(points.height() * kMeasuringScale))),
                        QImage::Format_ARGB32_Premultiplied);
        bitmap.setDevicePixelRatio(kMeasuringScale);
        bitmap.setColorSpace(QColorSpace::SRgb);
        bitmap.fill(Qt::transparent);
        QPainter painter(&bitmap);
        // Enlarged pixels stay whole; only a reduction blends them.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, ratio > kMeasuringScale);
        painter.drawImage(QRectF(QPointF(0, 0), points), image);
        painter.end();
    }
    // Start values that stand for no ink: the first inked row replaces both, and later rows scan
    // only the columns outside the extent found so far.
    const int width = bitmap.width();
    int smallest = width;
    int largest = -1;
    for (int y = 0; y < bitmap.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(bitmap.constScanLine(y));
        for (int x = 0; x < smallest; ++x) {
            if (qAlpha(row[x]) >= kAlphaThreshold) {
                smallest = x;
                break;
            }
        }
        for (int x = width - 1; x > largest; --x) {
            if (qAlpha(row[x]) >= kAlphaThreshold) {
                largest = x;
                break;
            }
        }
    }
    if (largest < 0) return std::nullopt;
    // Both columns are inclusive, hence the + 1: ink from column 4 to 31 gives x = 2 and a width
    // of 28 / 2 = 14 points.
    return QRectF(smallest / kMeasuringScale, 0, (largest - smallest + 1) / kMeasuringScale, points.height());
}

}  // namespace quillon::StatusImageInk
