/*
 * Makes menu images of one common size from either a system symbol or a glyph path. An outline is
 * fitted and snapped each time it is drawn, because both depend on the target rectangle and the
 * device scale.
 */
#include "ui-kit/icons/ItemMenuIcon.h"

#include <QPainter>
#include <algorithm>

#include "ui-kit/icons/GlyphPainting.h"
#include "ui-kit/icons/PixelGrid.h"
#include "ui-kit/icons/SystemSymbols.h"

namespace quillon {

std::optional<VectorImage> ItemMenuIcon::image(const QString& symbol, std::optional<QColor> color) {
    auto image = SystemSymbols::image(symbol, 15, SymbolWeight::regular, color);
    if (!image) return std::nullopt;
    image->setSize(QSizeF(side, side));
    return image;
}

QTransform ItemMenuIcon::fitTransform(const QRectF& pathBounds, double opticalSize, const QRectF& rect) {
    const double larger = std::max(pathBounds.width(), pathBounds.height());
    // A path with no extent would divide by zero below, so it is only moved to the centre. A
    // straight line still has one positive side and is scaled.
    if (larger <= 0) return QTransform::fromTranslate(rect.center().x() - pathBounds.center().x(),
                                                      rect.center().y() - pathBounds.center().y());
    const double k = opticalSize / larger;
    // Bounds of 20 by 17 centred on (12, 11.5), fitted to 11.5 in a 16-point square, give k =
    // 0.575 and offset (1.1, 1.3875).
    const QPointF offset = rect.center() - k * pathBounds.center();
    return QTransform(k, 0, 0, k, offset.x(), offset.y());
}

VectorImage ItemMenuIcon::outline(const GlyphPath& path, double opticalSize, std::optional<QColor> color,
                                  double lineWidth) {
    const QColor ink = color.value_or(Qt::black);
    auto drawing = [path, opticalSize, ink, lineWidth](QPainter& painter, const QRectF& rect) {
        const GlyphPath fitted = path.transformed(fitTransform(path.boundingBox(), opticalSize, rect));
        // Snapping comes after fitting because it needs final positions. The line width is not
        // multiplied by k, so glyphs of different path sizes get equally thick strokes.
        strokeGlyph(painter, PixelGrid::alignedLinearSubpaths(fitted, lineWidth, deviceScale(painter)), lineWidth, ink);
        return true;
    };
    return VectorImage(QSizeF(side, side), drawing, !color.has_value());
}

}  // namespace quillon
