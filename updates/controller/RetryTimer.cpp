/*
 * Waits for a deadline on the boot clock by arming a timer in slices. `start` fixes the deadline,
 * and each firing comes back to `arm`, which either runs the action or arms the next slice.
 */
#include "updates/controller/RetryTimer.h"

#include <algorithm>
#include <ctime>

namespace quillon {

double bootTimeSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

RetryTimer::RetryTimer(TimerSource& timers, std::function<double()> bootClock)
    : timer_(timers.makeTimer()), bootClock_(std::move(bootClock)) {
    timer_->setCallback([this] { arm(); });
}

void RetryTimer::start(double seconds, std::function<void()> due) {
    due_ = std::move(due);
    deadline_ = bootClock_() + std::max(seconds, 0.0);
    arm();
}

void RetryTimer::cancel() {
    timer_->stop();
    due_ = nullptr;
}

bool RetryTimer::isActive() const { return timer_->isActive() || static_cast<bool>(due_); }

void RetryTimer::arm() {
    if (!due_) return;
    const double left = deadline_ - bootClock_();
    if (left <= 0) {
        timer_->stop();
        // Emptied before the call, so the action may itself call `start` without losing its new
        // wait.
        auto due = std::move(due_);
        due_ = nullptr;
        due();
        return;
    }
    // A wait of 150 s is armed as 60, 60 and 30.
    timer_->start(std::min(left, kLongestArm), false);
}

}  // namespace quillon
