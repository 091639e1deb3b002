#include "mottos/menubar/MottoFrameRenderer.h"

#include <QColorSpace>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace quillon {

StatusImage MottoFrameRenderer::compose(const StatusImage& glyph, const MottoStatusGeometry& geometry,
                                        const std::vector<MottoFrameLayer>& layers, double scale) {
    return compose(background(glyph, geometry, scale), geometry, layers);
}

StatusImage MottoFrameRenderer::background(const StatusImage& glyph, const MottoStatusGeometry& geometry,
                                           double scale) {
    const QRectF& bounds = geometry.artworkBounds;
    if (!(bounds.width() > 0) || !(bounds.height() > 0) || !(scale > 0)) return StatusImage{QImage(), true};
    QImage frame(int(std::ceil(bounds.width() * scale)), int(std::ceil(bounds.height() * scale)),
                 QImage::Format_ARGB32_Premultiplied);
    if (frame.isNull()) return StatusImage{QImage(), true};
    frame.setDevicePixelRatio(scale);
    frame.setColorSpace(QColorSpace::SRgb);
    frame.fill(Qt::transparent);
    if (!glyph.isNull()) {
        QPainter painter(&frame);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(geometry.iconRect.translated(-bounds.x(), 0), glyph.image);
    }
    return StatusImage{frame, true};
}

StatusImage MottoFrameRenderer::compose(const StatusImage& background, const MottoStatusGeometry& geometry,
                                        const std::vector<MottoFrameLayer>& layers) {
    if (background.isNull()) return StatusImage{QImage(), true};
    QImage frame = background.image;  // painting detaches: the background stays as it is
    const QRectF slot = geometry.textFrame.translated(-geometry.artworkBounds.x(), 0);
    QPainter painter(&frame);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setClipRect(slot);
    for (const MottoFrameLayer& layer : layers) {
        if (layer.bitmap.isNull() || !(layer.opacity > 0)) continue;
        painter.setOpacity(std::min(1.0, layer.opacity));
        painter.drawImage(layer.frame.translated(slot.topLeft()), layer.bitmap);
    }
    painter.end();
    return StatusImage{frame, true};
}

}  // namespace quillon
