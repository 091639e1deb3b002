#include "platform/motion/QtFrameClock.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quillon {

QtFrameClock::QtFrameClock(QObject* parent) : FrameClock(parent) {
    elapsed_.start();
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { deliverFrame(now() + period_); });
    wakeTimer_.setTimerType(Qt::PreciseTimer);
    wakeTimer_.setSingleShot(true);
    connect(&wakeTimer_, &QTimer::timeout, this, [this] { deliverWakes(now()); });
}

double QtFrameClock::now() const {
    return static_cast<double>(elapsed_.nsecsElapsed()) / 1e9;
}

void QtFrameClock::startTicking(double periodSeconds) {
    period_ = periodSeconds;
    // Whole milliseconds: 60 Hz ticks every 16 ms, a little early rather than late.
    timer_.start(std::max(1, static_cast<int>(std::floor(periodSeconds * 1000.0))));
}

void QtFrameClock::stopTicking() {
    timer_.stop();
}

void QtFrameClock::scheduleWake(std::optional<double> time) {
    if (!time) {
        wakeTimer_.stop();
        return;
    }
    // Whole milliseconds, rounded up, so that the wake does not come early.
    const double wait = std::ceil((*time - now()) * 1000.0);
    wakeTimer_.start(int(std::clamp(wait, 0.0, double(std::numeric_limits<int>::max()))));
}

}  // namespace quillon
