/*
 * Runs a countdown that is kept as a deadline while running and as remaining time while held.
 * Starting and releasing both go through schedule, which turns the remaining time into a deadline
 * and arms the timer. The timer only prompts a check; the clock decides whether the deadline has
 * passed.
 */
#include "ui-kit/toast/PanelToastLifetime.h"

#include <algorithm>

namespace quillon {

PanelToastLifetime::PanelToastLifetime(const Clock& clock, TimerSource& timers)
    : clock_(clock), timer_(timers.makeTimer()) {
    timer_->setCallback([this] { timerFired(); });
}

void PanelToastLifetime::timerFired() {
    expireIfDue();
    // Timers count whole milliseconds and may fire a fraction early: wait out the rest.
    if (expired_ && !paused_ && deadline_ && !timer_->isActive()) {
        timer_->start(std::max(*deadline_ - clock_.uptime(), minimumInterval), false);
    }
}

void PanelToastLifetime::start(std::function<void()> expired) {
    cancel();
    remaining_ = lifetime;
    expired_ = std::move(expired);
    schedule();
}

void PanelToastLifetime::schedule() {
    deadline_ = clock_.uptime() + remaining_;
    timer_->start(std::max(remaining_, minimumInterval), false);
}

void PanelToastLifetime::setPaused(bool paused) {
    if (!expired_ || paused == paused_) return;
    paused_ = paused;
    if (!paused) {
        schedule();
        return;
    }
    // Held 1.2 s after the start, 1.8 s remain and the release sets a deadline 1.8 s ahead. Held
    // past the deadline, 0 remains and the release waits only the minimum interval.
    if (deadline_) remaining_ = std::max(0.0, *deadline_ - clock_.uptime());
    timer_->stop();
    deadline_.reset();
}

void PanelToastLifetime::expireIfDue() {
    if (paused_ || !deadline_) return;
    if (clock_.uptime() < *deadline_ || !expired_) return;
    // Taken out and cancelled before the call, so that a start made inside the callback is not
    // undone by this cancel.
    const auto expired = std::move(expired_);
    cancel();
    expired();
}

void PanelToastLifetime::cancel() {
    timer_->stop();
    deadline_.reset();
    expired_ = nullptr;
    // A hold does not carry over to the next start, so an owner whose toast is still hovered must
    // pause again.
    paused_ = false;
}

}  // namespace quillon
