#include "platform/motion/QtFrameClock.h"

#include <algorithm>
#include <cmath>

namespace quillon {

QtFrameClock::QtFrameClock(QObject* parent) : FrameClock(parent) {
    elapsed_.start();
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { deliverFrame(now() + period_); });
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

}  // namespace quillon
