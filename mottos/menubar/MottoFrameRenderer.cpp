/*
 * Paints status item frames in two stages: background() makes a transparent picture with the
 * glyph, and compose() lays text layers over a copy of it. For a marquee, marqueeBand() and
 * marqueeColumn() describe the same slot in device pixels instead of painting it. All of them
 * shift x by the left edge of the artwork bounds, so geometry positions become positions in the
 * frame.
 */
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
    // The negated comparisons also turn away NaN, which a plain `<= 0` would let through.
    if (!(bounds.width() > 0) || !(bounds.height() > 0) || !(scale > 0)) return StatusImage{QImage(), true};
    // Rounding up keeps a partly covered last pixel: 100.3 points at scale 2 need 201 pixels.
    QImage frame(int(std::ceil(bounds.width() * scale)), int(std::ceil(bounds.height() * scale)),
                 QImage::Format_ARGB32_Premultiplied);
    if (frame.isNull()) return StatusImage{QImage(), true};
    // With the ratio set, the painters here and in compose() work in points, so geometry
    // rectangles need no scaling.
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
        // Layer frames are relative to the slot, so its corner is added before drawing.
        painter.drawImage(layer.frame.translated(slot.topLeft()), layer.bitmap);
    }
    // The painter must let go of the image first, since copying a QImage that is still being
    // painted on makes a deep copy.
    painter.end();
    return StatusImage{frame, true};
}

StatusMarquee MottoFrameRenderer::marqueeBand(const StatusImage& background, const MottoStatusGeometry& geometry,
                                              const QImage& segment, double segmentWidth) {
    if (background.isNull() || segment.isNull()) return {};
    // The scale is read back from the background, so the band lands on that picture's own pixel
    // grid.
    const double scale = background.image.devicePixelRatio();
    const QRectF slot = geometry.textFrame.translated(-geometry.artworkBounds.x(), 0);
    const auto pixel = [scale](double points) { return StatusMarquee::devicePixel(points, scale); };
    // The painter's clip to the slot in whole pixels, inside the frame.
    const QRect clip(QPoint(pixel(slot.left()), pixel(slot.top())),
                     QPoint(pixel(slot.right()) - 1, pixel(slot.bottom()) - 1));
    StatusMarquee band;
    band.segment = segment;
    // QRect corners are inclusive, hence the minus one above: edges at pixels 40 and 160 give
    // columns 40 to 159, 120 wide.
    band.window = clip & background.image.rect();
    // At least one pixel, so a very narrow segment cannot give a period of zero; 100.3 points at
    // scale 2 round to 201.
    band.period = std::max(1, int(std::lround(segmentWidth * scale)));
    band.top = pixel(slot.top());
    return band;
}

int MottoFrameRenderer::marqueeColumn(const MottoStatusGeometry& geometry, double offset, double scale) {
    return StatusMarquee::devicePixel(geometry.textFrame.x() - geometry.artworkBounds.x() + offset, scale);
}

}  // namespace quillon
