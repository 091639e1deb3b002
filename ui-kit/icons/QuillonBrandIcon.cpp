/*
 * Paints the shared application icon centred in whatever size the widget is given, while the size
 * hint is the requested side rounded up to whole pixels.
 */
#include "ui-kit/icons/QuillonBrandIcon.h"

#include <QPainter>
#include <cmath>

#include "ui-kit/icons/QuillonBrand.h"

namespace quillon {

QuillonBrandIcon::QuillonBrandIcon(double size, QWidget* parent) : QWidget(parent), size_(size) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize QuillonBrandIcon::sizeHint() const {
    const int side = int(std::ceil(size_));
    return {side, side};
}

void QuillonBrandIcon::paintEvent(QPaintEvent*) {
    const QImage& icon = QuillonBrand::appIcon();
    if (icon.isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const QSizeF fitted = QSizeF(icon.size()).scaled(QSizeF(size_, size_), Qt::KeepAspectRatio);
    // The image is sized from `size_`, not from the widget, so extra room becomes an even margin.
    const QRectF target(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    painter.drawImage(target, icon);
}

}  // namespace quillon
