#include "system-status/panel/SystemStatusText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "system-status/model/SystemStatusFormat.h"
#include "ui-kit/panel/PanelEnvironment.h"
#include "ui-kit/style/Units.h"

namespace quillon {

SystemStatusText::SystemStatusText(QFont font, Tone tone, double minimumScale, QWidget* parent)
    : QWidget(parent), font_(std::move(font)), tone_(tone), minimumScale_(minimumScale) {
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setFixedHeight(int(std::ceil(QFontMetricsF(font_).height())));
}

void SystemStatusText::setText(const QString& text) {
    if (text_ == text) return;
    text_ = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

void SystemStatusText::setCustomColor(const QColor& color) {
    custom_ = color;
    update();
}

void SystemStatusText::setAlignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    update();
}

QFont SystemStatusText::fittedFont() const {
    const double full = font_.pixelSize() > 0 ? font_.pixelSize() : QFontInfo(font_).pixelSize();
    QFont font = font_;
    const double available = width();
    if (available <= 0 || QFontMetricsF(font).horizontalAdvance(text_) <= available) return font;
    // Shrink in small steps down to the least scale.
    for (double scale = 0.99; scale >= minimumScale_ - 1e-9; scale -= 0.01) {
        setFontPixelSize(font, full * scale);
        if (QFontMetricsF(font).horizontalAdvance(text_) <= available) return font;
    }
    setFontPixelSize(font, full * minimumScale_);
    return font;
}

double SystemStatusText::shownPixelSize() const { return QFontInfo(fittedFont()).pixelSize(); }

QString SystemStatusText::shownText() const {
    const QFont font = fittedFont();
    return QFontMetricsF(font).elidedText(text_, Qt::ElideRight, width());
}

double SystemStatusText::baseline() const { return baseline_ ? *baseline_ : QFontMetricsF(font_).ascent(); }

void SystemStatusText::setBaseline(double baseline) {
    baseline_ = baseline;
    update();
}

QSize SystemStatusText::sizeHint() const {
    return {int(std::ceil(QFontMetricsF(font_).horizontalAdvance(text_))), height()};
}

QSize SystemStatusText::minimumSizeHint() const { return {0, height()}; }

void SystemStatusText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const VisualPalette& colors = PanelEnvironment::of(this).colors();
    painter.setPen(tone_ == Tone::ink ? colors.ink : tone_ == Tone::secondary ? colors.secondary : custom_);
    const QFont font = fittedFont();
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    // Shrunk text keeps the baseline of the full-size font.
    const double y = baseline();
    const QString shown = metrics.elidedText(text_, Qt::ElideRight, width());
    double x = 0;
    if (alignment_ & Qt::AlignRight) x = width() - metrics.horizontalAdvance(shown);
    if (alignment_ & Qt::AlignHCenter) x = (width() - metrics.horizontalAdvance(shown)) / 2;
    if (shown == SystemStatusFormat::kUnknown) {
        // The dash of a reading the system does not give is a single stroke thinner than a
        // pixel in the small texts' face: drawn as text, its pixels never reach their colour
        // and it reads fainter than the words beside it. It is drawn as a bar of whole pixels
        // where the font's dash stands.
        const double scale = devicePixelRatioF();
        const auto snapped = [scale](double value) { return std::round(value * scale) / scale; };
        const double thickness = std::max(1.0, std::round(metrics.lineWidth() * scale)) / scale;
        const double advance = metrics.horizontalAdvance(shown);
        const double top = snapped(y - metrics.xHeight() / 2 - thickness / 2);
        painter.fillRect(QRectF(snapped(x + 1), top, snapped(advance - 2), thickness), painter.pen().color());
        return;
    }
    painter.drawText(QPointF(x, y), shown);
}

}  // namespace quillon
