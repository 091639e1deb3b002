/*
 * Recolours an image through its alpha channel and caches the latest result by image and ink.
 */
#include "platform/menubar/TemplateTint.h"

#include <QPainter>

namespace quillon {

QImage tintedTemplate(const QImage& source, const QColor& ink) {
    if (source.isNull()) return {};
    QImage result = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    result.setDevicePixelRatio(source.devicePixelRatio());
    QPainter painter(&result);
    // SourceIn scales the ink by the alpha already there: a pixel at alpha 128 under opaque ink
    // ends as ink at 128, and a clear one stays clear.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    // Fill in device pixels: the painter works in logical units of the image.
    painter.fillRect(QRectF(QPointF(0, 0), result.deviceIndependentSize()), ink);
    painter.end();
    return result;
}

const QImage& TemplateTintCache::tinted(const QImage& source, const QColor& ink) {
    if (tinted_.isNull() || sourceKey_ != source.cacheKey() || ink_ != ink.rgba()) {
        tinted_ = tintedTemplate(source, ink);
        sourceKey_ = source.cacheKey();
        ink_ = ink.rgba();
    }
    return tinted_;
}

}  // namespace quillon
