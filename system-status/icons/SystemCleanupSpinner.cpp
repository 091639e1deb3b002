/*
 * Paints ten spokes whose opacities are worked out from the clock at each paint. The timer only
 * asks for repaints, so a late tick skips ahead instead of slowing the animation. Showing, hiding
 * and a change of reduced motion all lead to one function that starts or stops the timer.
 */
#include "system-status/icons/SystemCleanupSpinner.h"

#include <QPainter>
#include <cmath>
#include <numbers>

#include "ui-kit/panel/PanelEnvironment.h"

namespace quillon {

SystemCleanupSpinner::SystemCleanupSpinner(const Clock& clock, TimerSource& timers, bool reduceMotion, QWidget* parent)
    : QWidget(parent), clock_(clock), timer_(timers.makeTimer()), reduceMotion_(reduceMotion) {
    setFixedSize(side, side);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(QString());
    timer_->setCallback([this] { update(); });
}

void SystemCleanupSpinner::setReduceMotion(bool reduceMotion) {
    if (reduceMotion_ == reduceMotion) return;
    reduceMotion_ = reduceMotion;
    refreshTimer();
    // Once the timer is stopped no tick repaints the widget, so the jump to step 0 needs this
    // request.
    update();
}

int SystemCleanupSpinner::step(Date date, bool reduceMotion) {
    if (reduceMotion) return 0;
    const double periods = std::floor(date.seconds / period);
    const double wrapped = std::fmod(periods, 10.0);
    // fmod keeps the sign of its input: −3 periods leave −3, which becomes step 7. At 1.0 s there
    // are 12 whole periods, so the step is 2.
    return int(wrapped < 0 ? wrapped + 10 : wrapped);
}

std::array<double, 10> SystemCleanupSpinner::spokeOpacities(int step) {
    std::array<double, 10> opacities{};
    // At step 3, spoke 2 gets remainder 9 and opacity 0.90, while spoke 3 gets 0 and 0.18. Adding
    // 10 keeps the remainder from going negative for steps up to 10.
    for (int i = 0; i < 10; ++i) opacities[i] = 0.18 + 0.08 * ((i - step + 10) % 10);
    return opacities;
}

void SystemCleanupSpinner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor blue = PanelEnvironment::of(this).colors().blue;
    const auto opacities = spokeOpacities(currentStep());
    const QPointF centre(width() / 2.0, height() / 2.0);
    for (int i = 0; i < 10; ++i) {
        const double angle = i * std::numbers::pi / 5;
        QColor color = blue;
        color.setAlphaF(float(color.alphaF() * opacities[i]));
        QPen pen(color, 1.25);
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
        painter.drawLine(centre + QPointF(3.7 * std::cos(angle), 3.7 * std::sin(angle)),
                         centre + QPointF(5.3 * std::cos(angle), 5.3 * std::sin(angle)));
    }
}

void SystemCleanupSpinner::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refreshTimer();
}

void SystemCleanupSpinner::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    refreshTimer();
}

void SystemCleanupSpinner::refreshTimer() {
    const bool running = isVisible() && !reduceMotion_;
    // A running timer is left alone, so a repeated call does not restart its period.
    if (running && !timer_->isActive()) timer_->start(period, true);
    if (!running) timer_->stop();
}

}  // namespace quillon
