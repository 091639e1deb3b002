/*
 * Draws a fixed-size capsule button and limits its clicks to that shape. The look chosen at
 * construction picks the colours, which are looked up again on each paint, so a repaint follows
 * the panel's current scheme. QAbstractButton supplies the pressed state and the click handling,
 * and asks `hitButton` whether a position counts.
 */
#include "ui-kit/confirmation/ConfirmationButton.h"

#include <QPainter>
#include <QPainterPath>

#include "ui-kit/confirmation/ConfirmationStyle.h"
#include "ui-kit/panel/PanelEnvironment.h"
#include "ui-kit/style/Units.h"

namespace quillon {

ConfirmationButton::ConfirmationButton(Look look, QWidget* parent) : QAbstractButton(parent), look_(look) {
    setFixedSize(width, height);
    setFont(fontOfPixelSize(13, QFont::Medium));
    // Tab can focus the button, a click does not, so the ring stays away for mouse users.
    setFocusPolicy(Qt::TabFocus);
}

bool ConfirmationButton::hitButton(const QPoint& position) const {
    QPainterPath capsule;
    const QRectF bounds(rect());
    capsule.addRoundedRect(bounds, bounds.height() / 2, bounds.height() / 2);
    // Tests the pixel's centre. With radius 16, pixel (0, 0) lies about 21.9 from the arc's centre
    // (16, 16) and misses; pixel (0, 16) lies about 15.5 away and hits.
    return capsule.contains(QPointF(position) + QPointF(0.5, 0.5));
}

void ConfirmationButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const PanelEnvironment environment = PanelEnvironment::of(this);
    const ConfirmationStyle style = ConfirmationStyle::of(environment.scheme);
    const QRectF bounds(rect());
    const double radius = bounds.height() / 2;

    painter.setPen(Qt::NoPen);
    const QColor surface = look_ == Look::destructive ? style.deleteSurface
                           : look_ == Look::confirm   ? style.confirmSurface
                                                      : style.cancelSurface;
    const QColor ink = look_ == Look::destructive ? style.deleteInk : look_ == Look::confirm ? style.confirmInk : style.ink;
    painter.setBrush(surface);
    painter.drawRoundedRect(bounds, radius, radius);
    if (isDown()) {
        // Black at alpha 13 of 255 (12.75 rounded), laid on before the label so that the text
        // keeps its full colour.
        painter.setBrush(QColor(0, 0, 0, qRound(0.05 * 255)));
        painter.drawRoundedRect(bounds, radius, radius);
    }

    painter.setPen(ink);
    painter.setFont(font());
    painter.drawText(bounds, Qt::AlignCenter | Qt::TextSingleLine, text());

    if (hasFocus()) {
        QColor ring = environment.colors().blue;
        ring.setAlphaF(0.5f);
        painter.setPen(QPen(ring, 2));
        painter.setBrush(Qt::NoBrush);
        // The 2-wide pen straddles its path, so insetting by 1 keeps the whole ring inside the
        // widget. The radius shrinks by 1 to stay concentric.
        painter.drawRoundedRect(bounds.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
    }
}

}  // namespace quillon
