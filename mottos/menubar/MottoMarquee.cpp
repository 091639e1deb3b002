/*
 * Derives a looping leftward offset from the time passed in, and pauses by holding that time
 * still.
 */
#include "mottos/menubar/MottoMarquee.h"

#include <cmath>

namespace quillon {

MottoMarquee::MottoMarquee(double segmentWidth, double startedAt)
    : segmentWidth_(segmentWidth), startedAt_(startedAt) {}

double MottoMarquee::offset(double now) const {
    if (!(segmentWidth_ > 0)) return 0;
    const double at = pausedAt_.value_or(now);
    // A `now` before the start counts as no travel.
    const double travelled = std::fmax(0.0, at - startedAt_) * kSpeed;
    // A 100 point segment has travelled 125 points after 5 seconds, so it stands at -25.
    const double within = std::fmod(travelled, segmentWidth_);
    return within == 0 ? 0.0 : -within;
}

void MottoMarquee::pause(double now) {
    if (isPaused()) return;
    pausedAt_ = now;
}

void MottoMarquee::resume(double now) {
    if (!isPaused()) return;
    // Moving the start by the length of the pause leaves the offset unchanged at the moment of
    // resuming.
    startedAt_ += now - *pausedAt_;
    pausedAt_.reset();
}

}  // namespace quillon
