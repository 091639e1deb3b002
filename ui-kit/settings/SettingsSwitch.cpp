/*
 * Paints a two-state switch from the button's own checked, enabled and focus states. A click does
 * not move the knob, because `nextCheckState` does nothing: the picture changes once the owner
 * calls `setChecked`.
 */
#include "ui-kit/settings/SettingsSwitch.h"

#include <QPainter>
#include <QPainterPath>

#include "ui-kit/settings/SettingsStyle.h"

namespace quillon {

SettingsSwitch::SettingsSwitch(const QString& label, QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(kWidth, kHeight);
    setFocusPolicy(Qt::StrongFocus);
}

void SettingsSwitch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor fill = isChecked() ? settingsStyle::accent() : settingsStyle::separator().darker(130);
    if (!isChecked()) fill.setAlpha(110);
    // Scales the alpha already chosen, so a disabled switch that is off (110/255 × 0.45, about
    // 0.19) is fainter than one that is on.
    if (!isEnabled()) fill.setAlphaF(fill.alphaF() * 0.45);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    // The track is 16 high, so the knob is 13 across with 1.5 around it; its left edge is at 2
    // when off and 15 when on.
    const double knob = track.height() - 3;
    const double x = isChecked() ? track.right() - 1.5 - knob : track.left() + 1.5;
    painter.setBrush(isEnabled() ? QColor(Qt::white) : QColor(245, 245, 245));
    painter.drawEllipse(QRectF(x, track.top() + 1.5, knob, knob));
    if (hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(settingsStyle::accent(), 1.5));
        painter.drawRoundedRect(track.adjusted(-0.5, -0.5, 0.5, 0.5), track.height() / 2, track.height() / 2);
    }
}

}  // namespace quillon
