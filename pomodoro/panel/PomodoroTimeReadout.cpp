/*
 * Draws a single line of text whose font is chosen again at every paint from the current width.
 * The baseline comes from the full-size font alone, so shrinking changes the size of the digits
 * but not the line they stand on.
 */
#include "pomodoro/panel/PomodoroTimeReadout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

#include "ui-kit/panel/PanelEnvironment.h"
#include "ui-kit/style/Typography.h"

namespace quillon {

PomodoroTimeReadout::PomodoroTimeReadout(QWidget* parent) : QWidget(parent) {
    // Clicks pass through to whatever lies beneath the text.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QFont PomodoroTimeReadout::timerFont(double size) {
    QFont font = MenuBarTypography::font(size);
    font.setWeight(QFont::Light);
    return font;
}

double PomodoroTimeReadout::baseline() {
    const QFontMetricsF metrics(timerFont());
    // With ascent 44 and descent 11, (58 - 55) / 2 + 44 = 45.5.
    return (kRowHeight - metrics.ascent() - metrics.descent()) / 2 + metrics.ascent();
}

void PomodoroTimeReadout::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    update();
}

QFont PomodoroTimeReadout::fittedFont() const {
    const double natural = QFontMetricsF(timerFont()).horizontalAdvance(text_);
    // The second test covers empty text, which would otherwise be a division by zero.
    if (natural <= width() || natural <= 0) return timerFont();
    // A text 200 wide in 160 points scales by 0.8; in 100 points it stops at 0.7 and overruns the
    // width.
    const double scale = std::max(kMinimumScale, width() / natural);
    return timerFont(kFontSize * scale);
}

void PomodoroTimeReadout::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(fittedFont());
    painter.setPen(PanelEnvironment::of(this).colors().ink);
    painter.drawText(QPointF(0, baseline()), text_);
}

}  // namespace quillon
