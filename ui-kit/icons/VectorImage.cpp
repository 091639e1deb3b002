/*
 * Turns a stored drawing handler into pixels. render() paints it on a transparent image,
 * renderTinted() recolours that image for templates, and paint() and icon() both build on the
 * tinted form. Sizes stay in points; the scale matters only for the pixel count and the image's
 * device pixel ratio.
 */
#include "ui-kit/icons/VectorImage.h"

#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cmath>

namespace quillon {

VectorImage::VectorImage(QSizeF size, Drawing drawing, bool isTemplate, QString accessibleDescription)
    : size_(size), drawing_(std::move(drawing)), template_(isTemplate), description_(std::move(accessibleDescription)) {}

bool VectorImage::draw(QPainter& painter, const QRectF& rect) const {
    if (!drawing_ || !painter.isActive()) return false;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const bool drawn = drawing_(painter, rect);
    painter.restore();
    return drawn;
}

QImage VectorImage::render(double scale) const {
    // The small subtraction absorbs floating-point noise: 24.0000000001 gives 24 pixels, not 25,
    // while 16.8 still gives 17.
    const QSize pixels(int(std::ceil(size_.width() * scale - 1e-9)), int(std::ceil(size_.height() * scale - 1e-9)));
    QImage image(pixels.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    draw(painter, QRectF(QPointF(0, 0), size_));
    return image;
}

QImage VectorImage::renderTinted(const QColor& color, double scale) const {
    QImage image = render(scale);
    if (!template_) return image;
    QPainter painter(&image);
    // SourceIn keeps the alpha already in the image and takes only the colour from the fill, so
    // antialiased edges survive.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(QRectF(QPointF(0, 0), size_), color);
    return image;
}

void VectorImage::paint(QPainter& painter, const QRectF& rect, const QColor& tint) const {
    const double scale = deviceScale(painter);
    // The copy takes the target's size, so the handler redraws at that size instead of finished
    // pixels being stretched.
    VectorImage sized = *this;
    sized.setSize(rect.size());
    painter.drawImage(rect, sized.renderTinted(tint, scale));
}

QIcon VectorImage::icon(const QColor& tint) const {
    QIcon icon;
    for (double scale : {1.0, 2.0}) icon.addPixmap(QPixmap::fromImage(renderTinted(tint, scale)));
    if (template_) icon.setIsMask(true);
    return icon;
}

double deviceScale(const QPainter& painter) {
    const QTransform t = painter.deviceTransform();
    // Using both terms keeps the scale under rotation: at scale 2 turned by 90 degrees, m11 is 0
    // and m12 is 2, giving 2.
    return std::max(1.0, std::hypot(t.m11(), t.m12()));
}

}  // namespace quillon
