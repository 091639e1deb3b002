/*
 * Draws the glyph as a stroked path and picks its colour at paint time from the action, the
 * enabled state and the panel's colours, so a repaint is enough to show a change.
 */
#include "motto-panel/MottoComposerButton.h"

#include <QPainter>
#include <QPainterPath>

#include "mottos/style/MottoVisualStyle.h"
#include "ui-kit/panel/PanelEnvironment.h"

namespace quillon {

MottoComposerButton::MottoComposerButton(MottoComposerAction action, int side, QWidget* parent)
    : QAbstractButton(parent), action_(action), side_(side) {
    setFixedSize(side, side);
    setCursor(Qt::ArrowCursor);
    // Reachable by Tab, but a click does not give the button the keyboard focus.
    setFocusPolicy(Qt::TabFocus);
}

QPainterPath MottoComposerButton::glyph(MottoComposerAction action) {
    QPainterPath path;
    if (action == MottoComposerAction::save) {
        path.moveTo(2, 8);
        path.lineTo(6, 12);
        path.lineTo(14, 3);
    } else {
        path.moveTo(3, 3);
        path.lineTo(13, 13);
        path.moveTo(13, 3);
        path.lineTo(3, 13);
    }
    return path;
}

QColor MottoComposerButton::glyphColor() const {
    // Answered before the enabled state is looked at, so cancel has one colour in both states.
    if (action_ == MottoComposerAction::cancel) return mottoColor(MottoVisualStyle::secondary(), this);
    const auto& colors = PanelEnvironment::of(this).colors();
    return isEnabled() ? colors.blue : mottoColor(MottoVisualStyle::disabled(), this);
}

void MottoComposerButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(glyphColor(), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    pen.setMiterLimit(10);
    painter.setPen(pen);
    // Centres the 16 by 16 canvas: a side of 32 shifts it by 8, and an odd side of 25 by 4.5.
    painter.translate((width() - 16) / 2.0, (height() - 16) / 2.0);
    painter.drawPath(glyph(action_));
}

}  // namespace quillon
