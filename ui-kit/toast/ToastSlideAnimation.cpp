/*
 * Derives progress from the clock rather than from counted ticks, so late or dropped frames do not
 * stretch the slide.
 */
#include "ui-kit/toast/ToastSlideAnimation.h"

#include <algorithm>

namespace quillon {

ToastSlideAnimation::ToastSlideAnimation(const Clock& clock, TimerSource& timers)
    : clock_(clock), timer_(timers.makeTimer()) {
    timer_->setCallback([this] { frame(); });
}

void ToastSlideAnimation::start(double duration, QEasingCurve curve, Step step) {
    duration_ = duration;
    curve_ = std::move(curve);
    step_ = std::move(step);
    startedAt_ = clock_.uptime();
    running_ = true;
    timer_->start(1.0 / framesPerSecond, true);
}

void ToastSlideAnimation::stop() {
    running_ = false;
    timer_->stop();
}

void ToastSlideAnimation::frame() {
    if (!running_) return;
    // A slide 0.1 seconds into a duration of 0.4 gives 0.25; a zero or negative duration finishes
    // on its first frame.
    const double progress = duration_ > 0 ? std::clamp((clock_.uptime() - startedAt_) / duration_, 0.0, 1.0) : 1.0;
    // Finished before the step runs, so that the step may start the next slide.
    if (progress >= 1) stop();
    // Copied because the step may call start, which overwrites step_ during the call.
    const Step step = step_;
    if (step) step(progress >= 1 ? 1.0 : curve_.valueForProgress(progress));
}

}  // namespace quillon
