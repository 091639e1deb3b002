#pragma once
// A resolution-independent image: a size in points and a drawing handler that
// paints into any rectangle. A template image is drawn black on transparent and
// coloured where it is used (the desktop has no template images of its own).
#include <QColor>
#include <QIcon>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <functional>

class QPainter;

namespace quillon {

class VectorImage {
public:
    // Paints the image into the rectangle; returns false when it could not draw.
    using Drawing = std::function<bool(QPainter&, const QRectF&)>;

    VectorImage(QSizeF size, Drawing drawing, bool isTemplate, QString accessibleDescription = {});

    QSizeF size() const { return size_; }
    // A new size scales the drawing into the new rectangle.
    void setSize(QSizeF size) { size_ = size; }
    bool isTemplate() const { return template_; }
    void setTemplate(bool isTemplate) { template_ = isTemplate; }
    const QString& accessibleDescription() const { return description_; }

    // Runs the handler into `rect` with antialiasing; false when it reported failure.
    bool draw(QPainter& painter, const QRectF& rect) const;
    // The image at `scale` device pixels per point (its device pixel ratio is set),
    // premultiplied ARGB, transparent where nothing is drawn.
    QImage render(double scale) const;
    // A template image in `color` (its coverage kept, its black replaced); any
    // other image unchanged.
    QImage renderTinted(const QColor& color, double scale) const;
    // Draws into `rect` at the painter's device scale, a template tinted with `tint`.
    void paint(QPainter& painter, const QRectF& rect, const QColor& tint) const;
    // An icon with pixmaps at scales 1 and 2; a template is tinted and marked as a mask.
    QIcon icon(const QColor& tint) const;

private:
    QSizeF size_;
    Drawing drawing_;
    bool template_;
    QString description_;
};

// Device pixels per point of the painter's current transform: the length of its x
// axis, at least 1.
double deviceScale(const QPainter& painter);

}  // namespace quillon
