/*
 * Steps simulated time from one due event to the next: nextEvent() picks the earlier of tick and
 * wake, runFrame() jumps now_ there and delivers it, and advance() and runUntilIdle() repeat that.
 */
#include "platform/motion/FakeFrameClock.h"

#include <algorithm>

namespace quillon {

FakeFrameClock::FakeFrameClock(double start, QObject* parent) : FrameClock(parent), now_(start) {}

void FakeFrameClock::startTicking(double periodSeconds) {
    period_ = periodSeconds;
    if (!ticking_) nextTick_ = now_ + periodSeconds;
    ticking_ = true;
}

void FakeFrameClock::stopTicking() {
    ticking_ = false;
}

std::optional<double> FakeFrameClock::nextEvent() const {
    if (ticking_ && wakeAt_) return std::min(nextTick_, std::max(*wakeAt_, now_));
    if (ticking_) return nextTick_;
    if (wakeAt_) return std::max(*wakeAt_, now_);
    return std::nullopt;
}

bool FakeFrameClock::runFrame() {
    const std::optional<double> next = nextEvent();
    if (!next) return false;
    now_ = *next;
    ++frames_;
    // A wake due at the same moment as a tick goes first; the tick stays due for a later call.
    if (wakeAt_ && *wakeAt_ <= now_) {
        ++wakes_;
        deliverWakes(now_);
        return true;
    }
    // Moved on before delivery, because a listener may stop and restart the clock, which sets
    // nextTick_ afresh.
    nextTick_ += period_;
    deliverFrame(now_ + period_);
    return true;
}

void FakeFrameClock::advance(double seconds) {
    const double end = now_ + seconds;
    for (std::optional<double> next = nextEvent(); next && *next <= end; next = nextEvent()) runFrame();
    now_ = end;
}

int FakeFrameClock::runUntilIdle(int limit) {
    int ran = 0;
    while (ran < limit && runFrame()) ++ran;
    return ran;
}

}  // namespace quillon
