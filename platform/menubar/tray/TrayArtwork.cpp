#include "platform/menubar/tray/TrayArtwork.h"

#include <QColorSpace>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace quillon::tray {

QImage fitIntoSquare(const QImage& picture, double scale) {
    const int side = int(std::ceil(iconSize * scale));
    QImage icon(side, side, QImage::Format_ARGB32_Premultiplied);
    icon.setDevicePixelRatio(scale);
    icon.setColorSpace(QColorSpace::SRgb);
    icon.fill(Qt::transparent);
    if (picture.isNull()) return icon;
    const QSizeF size = picture.deviceIndependentSize();
    if (size.isEmpty()) return icon;
    const double factor = std::min({1.0, iconSize / size.width(), iconSize / size.height()});
    const QSizeF fitted = size * factor;
    const QRectF target(QPointF((iconSize - fitted.width()) / 2, (iconSize - fitted.height()) / 2), fitted);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, picture);
    return icon;
}

QImage trayArtwork(const StatusCellContent& content, const StatusImage& image, double scale, const QColor& ink) {
    const StatusCellLayout natural = layoutStatusCell(content, QRectF(0, 0, 0, iconSize));
    // The padding is for the bar; a tray icon keeps only the content.
    const double width = std::max(0.0, natural.cellSize.width() - 2 * StatusCellMetrics::padding);
    if (width <= 0) return fitIntoSquare(QImage(), scale);
    const QImage drawn = renderStatusCell(content, image, QSizeF(width, std::max(iconSize, natural.cellSize.height())),
                                          scale, CellAlignment::centered, ink);
    return fitIntoSquare(drawn, scale);
}

}  // namespace quillon::tray
