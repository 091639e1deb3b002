/*
 * Measures how long the pointer stays on one status item by comparing each poll with the stay kept
 * in dwell_. A click recorded through markOpened and an opening by tick set the same flag, which
 * ends the counting for that stay.
 */
#include "shell/app/StatusItemHoverMonitor.h"

namespace quillon {

StatusItemHoverMonitor::StatusItemHoverMonitor(TargetAtPointer targetAtPointer, Open open, const Clock& clock,
                                               TimerSource& timers)
    : targetAtPointer_(std::move(targetAtPointer)), open_(std::move(open)), clock_(clock), timers_(timers) {}

void StatusItemHoverMonitor::setEnabled(bool enabled) {
    if (!enabled) {
        if (timer_) timer_->stop();
        timer_.reset();
        reset();
        return;
    }
    if (timer_) return;
    timer_ = timers_.makeTimer();
    timer_->setCallback([this] { tick(); });
    timer_->start(kPollInterval, true);
}

void StatusItemHoverMonitor::markOpened(SettingsModule module) {
    // Setting the target too covers a click that lands before any poll has seen the item.
    dwell_.target = module;
    dwell_.opened = true;
}

void StatusItemHoverMonitor::tick() {
    const std::optional<SettingsModule> target = targetAtPointer_ ? targetAtPointer_() : std::nullopt;
    const double now = clock_.uptime();
    if (!target) {
        reset();
        return;
    }
    double elapsed = 0;
    // With arrival polled at 10.0, the poll at 10.3 is too early (0.3) and the one at 10.4 opens.
    if (dwell_.target == target) {
        if (dwell_.opened) return;
        elapsed = now - dwell_.enteredAt;
    } else {
        dwell_ = StatusItemHoverDwell{target, now, false};
    }
    if (elapsed >= kDwell) {
        // Marked before the callback, so whatever the callback does to the stay is not overwritten
        // afterwards.
        dwell_.opened = true;
        if (open_) open_(*target);
    }
}

}  // namespace quillon
