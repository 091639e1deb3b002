/*
 * A button that leaves its drawing to a replaceable function, passing it the whole button
 * rectangle and the colour for the current enabled state.
 */
#include "todo-panel/card/TodoIconButton.h"

#include <QPainter>

namespace quillon {

TodoIconButton::TodoIconButton(Painter painter, QWidget* parent) : QAbstractButton(parent), painter_(std::move(painter)) {
    setFocusPolicy(Qt::TabFocus);
}

void TodoIconButton::setColors(const QColor& enabled, const QColor& disabled) {
    enabled_ = enabled;
    disabled_ = disabled;
    update();
}

void TodoIconButton::setPainter(Painter painter) {
    painter_ = std::move(painter);
    update();
}

void TodoIconButton::paintEvent(QPaintEvent*) {
    // Calling an empty std::function throws, so without a painter nothing is drawn.
    if (!painter_) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter_(painter, QRectF(rect()), currentColor());
}

}  // namespace quillon
