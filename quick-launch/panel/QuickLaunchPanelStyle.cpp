/*
 * Resolves the panel's colours from the scheme around a widget and gives its views shared helpers
 * for text, lines and the focus ring. Each drawing helper saves the painter and restores it before
 * returning, so the caller's pen, brush, font and hints survive the call.
 */
#include "quick-launch/panel/QuickLaunchPanelStyle.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "ui-kit/panel/PanelEnvironment.h"
#include "ui-kit/style/SystemColors.h"
#include "ui-kit/style/Units.h"

namespace quillon {

QuickLaunchPanelColors QuickLaunchPanelColors::of(const QWidget* widget) {
    const PanelEnvironment environment = PanelEnvironment::of(widget);
    const SystemColors& system = SystemColors::of(environment.scheme);
    // The values are matched to the fields by position, so this order must follow the declaration
    // of QuickLaunchPanelColors.
    return {system.label,  system.secondaryLabel, system.tertiaryLabel, system.separator, system.blue,
            system.red,    system.disabledControlText, PanelSurfaceColor::resolved(environment.scheme)};
}

QFont quickLaunchFont(double size, QFont::Weight weight) { return fontOfPixelSize(size, weight); }

void drawPanelText(QPainter& painter, const QString& text, const QRectF& rect, const QFont& font, const QColor& color,
                   Qt::Alignment alignment) {
    painter.save();
    painter.setFont(font);
    painter.setPen(color);
    const QFontMetricsF metrics(font);
    const QString shown = metrics.elidedText(text, Qt::ElideRight, rect.width());
    // AlignTop is added here, so callers pass only a horizontal flag; a vertical one would be
    // combined with it.
    painter.drawText(rect, static_cast<int>(alignment | Qt::AlignTop | Qt::TextSingleLine), shown);
    painter.restore();
}

void strokePolyline(QPainter& painter, std::initializer_list<QPointF> points, const QColor& color, double width) {
    // Guards the read of the first point below.
    if (points.size() == 0) return;
    QPainterPath path;
    auto it = points.begin();
    path.moveTo(*it);
    for (++it; it != points.end(); ++it) path.lineTo(*it);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.restore();
}

void drawFocusRing(QPainter& painter, const QRectF& rect, double radius, const QColor& blue) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QColor ring = blue;
    ring.setAlphaF(0.6);
    // The pen is centred on the outline, so its width of 3 reaches 1.5 beyond `rect`; callers must
    // leave that margin.
    painter.setPen(QPen(ring, 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(rect, radius, radius);
    painter.restore();
}

}  // namespace quillon
