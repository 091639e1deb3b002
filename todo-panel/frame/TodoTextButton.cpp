/*
 * Paints a button as nothing but its centred text. The colour is kept as a pointer to a palette
 * member and looked up at each paint, so the text follows the panel's current palette.
 */
#include "todo-panel/frame/TodoTextButton.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "ui-kit/panel/PanelEnvironment.h"
#include "ui-kit/style/Contrast.h"

namespace quillon {

TodoTextButton::TodoTextButton(const QString& text, const QFont& font, QColor VisualPalette::*color, QWidget* parent)
    : QAbstractButton(parent), color_(color) {
    setText(text);
    setFont(font);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

QSize TodoTextButton::sizeHint() const {
    const QFontMetricsF metrics(font());
    // Rounded up so that the text is not cut, with 2 spare pixels in width: an advance of 40.3
    // gives 41 + 2 = 43.
    return {int(std::ceil(metrics.horizontalAdvance(text()))) + 2, int(std::ceil(metrics.height()))};
}

QColor TodoTextButton::currentColor() const {
    // The named colour, deepened (Light) or brightened (Dark) where it would not read on the panel.
    const VisualPalette& colors = PanelEnvironment::of(this).colors();
    return legibleInk(colors.*color_, colors.surface, kSmallTextRatio);
}

void TodoTextButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    QColor color = currentColor();
    // Dims the text while pressed, scaling the alpha the colour already has instead of replacing
    // it.
    if (isDown()) color.setAlphaF(color.alphaF() * 0.6);
    painter.setPen(color);
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, text());
}

}  // namespace quillon
