/*
 * Draws a button as bare text in one colour, and reports the text's width so that its owner can
 * size it.
 */
#include "todo-panel/card/TodoPlainButton.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace quillon {

TodoPlainButton::TodoPlainButton(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::ArrowCursor);
}

void TodoPlainButton::setColor(const QColor& color, double opacity) {
    color_ = color;
    opacity_ = opacity;
    update();
}

// Rounded up so the last glyph is not cut off: 41.2 becomes 42.
int TodoPlainButton::idealWidth() const { return int(std::ceil(QFontMetricsF(font()).horizontalAdvance(text()))); }

QSize TodoPlainButton::sizeHint() const { return QSize(idealWidth(), height()); }

void TodoPlainButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setOpacity(isEnabled() ? opacity_ : opacity_ * 0.5);
    // Until setColor() gives a valid colour, the palette's text colour stands in.
    painter.setPen(color_.isValid() ? color_ : palette().color(QPalette::WindowText));
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, text());
}

}  // namespace quillon
