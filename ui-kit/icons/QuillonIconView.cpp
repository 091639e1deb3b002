/*
 * Shows one catalogue glyph in a widget and offers the same drawing to other painters through a
 * static function. Each paint centres a square of the requested side, works out the stroke width
 * and colour, then strokes the outline and fills the solid parts. Setters only store a value and
 * schedule a repaint.
 */
#include "ui-kit/icons/QuillonIconView.h"

#include <QPainter>
#include <cmath>

#include "ui-kit/icons/GlyphPainting.h"

namespace quillon {

QuillonIconView::QuillonIconView(QuillonIcon icon, double size, std::optional<double> lineWidth, QWidget* parent)
    : QWidget(parent), icon_(icon), size_(size), lineWidth_(lineWidth) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void QuillonIconView::setIcon(QuillonIcon icon) {
    icon_ = icon;
    update();
}

void QuillonIconView::setColor(std::optional<QColor> color) {
    color_ = color;
    update();
}

QSize QuillonIconView::sizeHint() const {
    const int side = int(std::ceil(size_));
    return {side, side};
}

void QuillonIconView::paintGlyph(QPainter& painter, QuillonIcon icon, const QRectF& rect, double strokeWidth,
                                 const QColor& color) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The scale is taken from the painter in use, because pixel alignment depends on the target's
    // resolution.
    const double scale = deviceScale(painter);
    strokeGlyph(painter, QuillonIcons::shapePath(icon, false, strokeWidth, scale, rect), strokeWidth, color);
    fillGlyph(painter, QuillonIcons::shapePath(icon, true, strokeWidth, scale, rect), color, Qt::WindingFill);
    painter.restore();
}

void QuillonIconView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF frame(QPointF((width() - size_) / 2, (height() - size_) / 2), QSizeF(size_, size_));
    // Without a set colour the palette is read at each paint, so a palette change shows at the
    // next repaint.
    paintGlyph(painter, icon_, frame, strokeWidth(), color_.value_or(palette().color(QPalette::WindowText)));
}

}  // namespace quillon
