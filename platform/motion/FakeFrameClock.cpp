#include "platform/motion/FakeFrameClock.h"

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

bool FakeFrameClock::runFrame() {
    if (!ticking_) return false;
    now_ = nextTick_;
    nextTick_ += period_;
    ++frames_;
    deliverFrame(now_ + period_);
    return true;
}

void FakeFrameClock::advance(double seconds) {
    const double end = now_ + seconds;
    while (ticking_ && nextTick_ <= end) runFrame();
    now_ = end;
}

int FakeFrameClock::runUntilIdle(int limit) {
    int ran = 0;
    while (ran < limit && runFrame()) ++ran;
    return ran;
}

}  // namespace quillon
