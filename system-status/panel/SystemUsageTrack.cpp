/*
 * Paints a usage bar from a stored fraction and colour. setValue replaces both and schedules a
 * repaint; paintEvent then draws the track over the whole widget and covers the part that
 * fillWidth computes.
 */
#include "system-status/panel/SystemUsageTrack.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "ui-kit/panel/PanelEnvironment.h"
#include "ui-kit/style/SystemColors.h"

namespace quillon {

SystemUsageTrack::SystemUsageTrack(QWidget* parent) : QWidget(parent) {
    setFixedHeight(bandHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SystemUsageTrack::setValue(std::optional<double> fraction, const QColor& color) {
    if (fraction_ == fraction && color_ == color) return;
    fraction_ = fraction;
    color_ = color;
    update();
}

std::optional<double> SystemUsageTrack::fillWidth(std::optional<double> fraction, double width) {
    if (!fraction) return std::nullopt;
    // Clamping leaves NaN as it is, so it is turned into an empty bar before that.
    if (std::isnan(*fraction)) return 0.0;
    return width * std::clamp(*fraction, 0.0, 1.0);
}

void SystemUsageTrack::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const double radius = height() / 2.0;
    painter.setBrush(SystemColors::of(PanelEnvironment::of(this).scheme).quaternaryFill);
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
    const auto fill = fillWidth(fraction_, width());
    if (fill && *fill > 0) {
        painter.setBrush(color_);
        // A narrow fill gets a smaller horizontal radius: 4 wide in a band 8 high, it is rounded
        // by 2 across and 4 down.
        painter.drawRoundedRect(QRectF(0, 0, *fill, height()), std::min(radius, *fill / 2), radius);
    }
}

}  // namespace quillon
