/*
 * Draws status items as square, premultiplied pictures for tray icons of a given pixel side.
 * Button content is laid out, rendered without its padding and then shrunk into the square by the
 * same step that fits ready-made pictures; a square form is drawn directly for its side. The dark
 * edge is a separate pass over a finished icon. No state is kept between calls, and content,
 * pictures or forms with nothing to draw give a transparent square rather than a null image.
 */
#include "platform/menubar/tray/TrayArtwork.h"

#include <QColorSpace>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/menubar/TemplateTint.h"

namespace quillon::tray {

namespace {

QImage emptySquare(int side) {
    // At least one pixel a side, since a zero-sized QImage is null and cannot be painted on.
    QImage icon(std::max(side, 1), std::max(side, 1), QImage::Format_ARGB32_Premultiplied);
    icon.setColorSpace(QColorSpace::SRgb);
    icon.fill(Qt::transparent);
    return icon;
}

}  // namespace

QImage fitIntoSquare(const QImage& picture, int side) {
    QImage icon = emptySquare(side);
    if (picture.isNull()) return icon;
    const QSizeF size = picture.deviceIndependentSize();
    if (size.isEmpty()) return icon;
    // Laid out in a square of the icon size, then drawn at `side` pixels for it.
    const double pixels = double(icon.width()) / iconSize;
    // A 44 × 22 picture for side 32 gets 0.5 × 32/22 and covers 32 × 16 pixels, 8 free above and
    // below; an 11 × 11 one is not enlarged beyond 32/22 and covers 16 × 16.
    const double factor = std::min({1.0, iconSize / size.width(), iconSize / size.height()}) * pixels;
    const QSizeF fitted = size * factor;
    const QRectF target(QPointF((icon.width() - fitted.width()) / 2, (icon.height() - fitted.height()) / 2), fitted);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, picture);
    return icon;
}

QImage trayArtwork(const StatusCellContent& content, const StatusImage& image, int side, const QColor& ink) {
    const StatusCellLayout natural = layoutStatusCell(content, QRectF(0, 0, 0, iconSize));
    // The padding is for the bar; a tray icon keeps only the content.
    const double width = std::max(0.0, natural.cellSize.width() - 2 * StatusCellMetrics::padding);
    if (width <= 0) return emptySquare(side);
    // Rendered at the scale the square asks for (never below 1), so a glyph that fits
    // is drawn for the icon's pixels rather than resampled.
    const QSizeF cell(width, std::max(iconSize, natural.cellSize.height()));
    const double fit = std::min(1.0, iconSize / std::max(cell.width(), cell.height()));
    // Content 44 × 22 has fit 0.5, so side 48 renders at about 1.09, 48 pixels across; side 16
    // would ask for 0.36, is held at 1 and leaves the shrinking to fitIntoSquare.
    const double scale = std::max(1.0, side / iconSize * fit);
    const QImage drawn = renderStatusCell(content, image, cell, scale, CellAlignment::centered, ink);
    return fitIntoSquare(drawn, side);
}

QImage withDarkEdge(const QImage& icon) {
    if (icon.isNull()) return icon;
    const QImage source = icon.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int width = source.width();
    const int height = source.height();
    // Sides 16 and 22 give 1 pixel, 24 and 32 give 2, 48 gives 3.
    const int radius = std::max(1, int(std::lround(std::min(width, height) / 16.0)));
    // The edge's coverage: the most opaque pixel of the picture within the radius.
    std::vector<int> alpha(size_t(width) * height);
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        for (int x = 0; x < width; ++x) alpha[size_t(y) * width + x] = qAlpha(line[x]);
    }
    QImage edged(width, height, QImage::Format_ARGB32_Premultiplied);
    edged.setColorSpace(QColorSpace::SRgb);
    edged.setDevicePixelRatio(source.devicePixelRatio());
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(edged.scanLine(y));
        for (int x = 0; x < width; ++x) {
            int most = 0;
            for (int dy = -radius; dy <= radius && most < 255; ++dy) {
                const int sy = y + dy;
                if (sy < 0 || sy >= height) continue;
                for (int dx = -radius; dx <= radius; ++dx) {
                    const int sx = x + dx;
                    // The added radius widens the disc a little: radius 1 takes in the diagonals,
                    // radius 2 takes (2, 1) but not the corner (2, 2).
                    if (sx < 0 || sx >= width || dx * dx + dy * dy > radius * radius + radius) continue;
                    most = std::max(most, alpha[size_t(sy) * width + sx]);
                }
            }
            // Black is valid premultiplied at every alpha, so the pixel can be written directly.
            line[x] = qRgba(0, 0, 0, most);
        }
    }
    QPainter painter(&edged);
    painter.drawImage(0, 0, source);
    return edged;
}

QImage squareFormArtwork(const StatusSquareForm& form, int side, const QColor& ink) {
    QImage drawn = form.draw ? form.draw(side) : QImage();
    if (drawn.isNull()) return emptySquare(side);
    drawn.setDevicePixelRatio(1);
    if (form.isTemplate) drawn = tintedTemplate(drawn, ink);
    if (drawn.size() == QSize(side, side)) {
        return drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    QImage icon = emptySquare(side);
    const QSizeF size = drawn.size();
    // Unlike fitIntoSquare this also enlarges: a 16 × 8 drawing for side 32 gets factor 2 and
    // covers 32 × 16.
    const double factor = std::min(side / size.width(), side / size.height());
    const QSizeF fitted = size * factor;
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(QPointF((side - fitted.width()) / 2, (side - fitted.height()) / 2), fitted), drawn);
    return icon;
}

}  // namespace quillon::tray
