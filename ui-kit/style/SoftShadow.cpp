/*
 * Draws a shadow by filling the shape into an offscreen image at device resolution, blurring that
 * image and drawing it back at its logical place. The blur runs box averages over rows and columns
 * in turn, keeping running sums so that the work per pixel does not grow with the radius.
 */
#include "ui-kit/style/SoftShadow.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

namespace quillon {

namespace {

// One box pass of half-width `r` along rows (horizontal) or columns.
void boxPass(QImage& image, int r, bool horizontal) {
    if (r <= 0) return;
    const int w = image.width(), h = image.height();
    const int lines = horizontal ? h : w, length = horizontal ? w : h;
    std::vector<int> sums(4);
    std::vector<uint32_t> source(length);
    for (int line = 0; line < lines; ++line) {
        auto pixel = [&](int i) -> uint32_t& {
            return horizontal ? reinterpret_cast<uint32_t*>(image.scanLine(line))[i]
                              : reinterpret_cast<uint32_t*>(image.scanLine(i))[line];
        };
        // Results are written in place, so the window reads from a copy; otherwise it would
        // subtract pixels already blurred.
        for (int i = 0; i < length; ++i) source[i] = pixel(i);
        std::fill(sums.begin(), sums.end(), 0);
        auto add = [&](int i, int sign) {
            // Pixels past the ends count as transparent while the divisor stays 2r + 1, so the
            // blur fades out at the image's edges.
            if (i < 0 || i >= length) return;
            const uint32_t v = source[i];
            for (int c = 0; c < 4; ++c) sums[c] += sign * int((v >> (8 * c)) & 0xff);
        };
        for (int i = -r; i <= r; ++i) add(i, 1);
        const int window = 2 * r + 1;
        for (int i = 0; i < length; ++i) {
            uint32_t out = 0;
            for (int c = 0; c < 4; ++c) out |= uint32_t(std::clamp(sums[c] / window, 0, 255)) << (8 * c);
            pixel(i) = out;
            // Slides the window one pixel on. With r = 1, the values 0, 90, 0 become 30, 30, 30.
            add(i - r, -1);
            add(i + r + 1, 1);
        }
    }
}

}  // namespace

void blurImage(QImage& image, double sigma) {
    if (sigma <= 0 || image.isNull()) return;
    // The passes read 32-bit pixels and average each channel alone; premultiplied values keep
    // transparent pixels from tinting their neighbours.
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Three passes of width w approximate a Gaussian with w² ≈ 4σ² + 1.
    const int r = std::max(1, int(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2)));
    // For sigma 4 the ideal width is √65, about 8.06, so r rounds from 3.53 to 4 and each pass
    // averages 9 pixels.
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(image, r, true);
        boxPass(image, r, false);
    }
}

void paintSoftShadow(QPainter& painter, const QPainterPath& shape, const QColor& color, double radius, QPointF offset) {
    if (color.alpha() == 0 || shape.isEmpty()) return;
    const QTransform device = painter.deviceTransform();
    // `hypot` yields the horizontal scale even under rotation.
    const double scale = std::max(1.0, std::hypot(device.m11(), device.m12()));
    const QRectF area = shape.boundingRect().translated(offset).adjusted(-2 * radius, -2 * radius, 2 * radius, 2 * radius);
    QImage image(QSize(int(std::ceil(area.width() * scale)), int(std::ceil(area.height() * scale))),
                 QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return;
    image.fill(Qt::transparent);
    {
        // The inner block ends this painter before the blur changes the pixels.
        QPainter mask(&image);
        mask.setRenderHint(QPainter::Antialiasing, true);
        mask.scale(scale, scale);
        mask.translate(-area.topLeft() + offset);
        mask.fillPath(shape, color);
    }
    // The shadow radius is read as twice the standard deviation of the blur.
    blurImage(image, radius / 2 * scale);
    // With a ratio of 2, an image 100 pixels wide is drawn 50 units wide, matching `area`.
    image.setDevicePixelRatio(scale);
    painter.drawImage(area.topLeft(), image);
}

}  // namespace quillon
