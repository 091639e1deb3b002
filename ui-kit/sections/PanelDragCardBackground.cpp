/*
 * Paints the card in layers: shadow, surface, then outline, the later ones covering the earlier.
 * The widget only stores the opacity and works out the card's place; paintCard does the drawing
 * and, being static, can serve any painter.
 */
#include "ui-kit/sections/PanelDragCardBackground.h"

#include <QPainter>
#include <algorithm>

#include "ui-kit/icons/GlyphPath.h"
#include "ui-kit/panel/PanelEnvironment.h"
#include "ui-kit/style/SoftShadow.h"

namespace quillon {

// The opacity is held within 0 to 1 here and in the setter; paintCard uses the value it is given
// as it stands.
PanelDragCardBackground::PanelDragCardBackground(double feedbackOpacity, QWidget* parent)
    : QWidget(parent), opacity_(std::clamp(feedbackOpacity, 0.0, 1.0)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PanelDragCardBackground::setFeedbackOpacity(double opacity) {
    opacity_ = std::clamp(opacity, 0.0, 1.0);
    update();
}

QMargins PanelDragCardBackground::shadowMargins() {
    // The spread is twice the radius, 8. Shifted 2 down, the shadow needs 6 above and 10 below, so
    // a 200 by 60 widget holds a 184 by 44 card at (8, 6).
    const int spread = int(2 * shadowRadius);
    return {spread, std::max(0, spread - int(shadowOffsetY)), spread, spread + int(shadowOffsetY)};
}

QRectF PanelDragCardBackground::cardRect() const { return QRectF(rect().marginsRemoved(shadowMargins())); }

void PanelDragCardBackground::paintCard(QPainter& painter, const QRectF& card, double feedbackOpacity,
                                        ColorScheme scheme) {
    const VisualPalette& colors = VisualStyle::palette(scheme);
    // The painter may be the caller's own, so its pen, brush and hints are put back at the end.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    GlyphPath shape;
    shape.addRoundedRect(card, cornerRadius);
    const QPainterPath path = shape.toPainterPath();

    QColor shadow(0, 0, 0);
    shadow.setAlphaF(float(0.12 * feedbackOpacity));
    paintSoftShadow(painter, path, shadow, shadowRadius, QPointF(0, shadowOffsetY));

    painter.fillPath(path, colors.surface);

    if (feedbackOpacity > 0) {
        QColor outline = colors.blue;
        outline.setAlphaF(float(0.22 * feedbackOpacity));
        GlyphPath inner;
        // Inset by half the 0.5 pen, so the stroke's outer edge meets the card's edge; the radius
        // shrinks equally to 7.75 to keep the corners parallel.
        inner.addRoundedRect(card.adjusted(0.25, 0.25, -0.25, -0.25), cornerRadius - 0.25);
        painter.setPen(QPen(outline, 0.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(inner.toPainterPath());
    }
    painter.restore();
}

void PanelDragCardBackground::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintCard(painter, cardRect(), opacity_, PanelEnvironment::of(this).scheme);
}

}  // namespace quillon
