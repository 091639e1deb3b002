#include "platform/menubar/tray/TrayIconPacer.h"

#include <algorithm>

namespace quillon::tray {

TrayIconPacer::TrayIconPacer(const Clock& clock, TimerSource& timers, std::function<bool()> send, double pace,
                             std::optional<Budget> budget)
    : clock_(clock), timer_(timers.makeTimer()), send_(std::move(send)), pace_(pace), budget_(budget) {
    timer_->setCallback([this] { fire(); });
}

double TrayIconPacer::tokensAt(double now) const {
    if (!budget_ || !tokensCounted_) return budget_ ? budget_->count : 0;
    const double refilled = budget_->refill > 0 ? (now - *tokensCounted_) / budget_->refill : budget_->count;
    return std::min(double(budget_->count), tokens_ + std::max(0.0, refilled));
}

double TrayIconPacer::nextAllowed(double now) const {
    double next = lastSent_ ? *lastSent_ + pace_ : now;
    if (budget_) {
        const double tokens = tokensAt(now);
        if (tokens < 1 - 1e-9) next = std::max(next, now + (1 - tokens) * budget_->refill);
    }
    return next;
}

void TrayIconPacer::record(double now) {
    if (budget_) {
        tokens_ = tokensAt(now) - 1;
        tokensCounted_ = now;
    }
    lastSent_ = now;
}

void TrayIconPacer::request() {
    if (timer_->isActive()) return;  // the waiting send takes the latest picture
    const double now = clock_.uptime();
    waitFor(nextAllowed(now) - now);
}

void TrayIconPacer::waitFor(double seconds) {
    onTick_ = seconds >= 1;
    if (!onTick_) {
        timer_->start(std::max(0.0, seconds), false);
        return;
    }
    // A long wait (the budget's refill, the words' pace) ends on the app's shared second
    // tick, at the whole second nearest to its end, so the send shares its wake-up with
    // the other timers of that second.
    timer_->startOnSecondTick(seconds, false);
}

void TrayIconPacer::noteSent() {
    record(clock_.uptime());
}

void TrayIconPacer::cancel() {
    timer_->stop();
}

bool TrayIconPacer::isWaiting() const {
    return timer_->isActive();
}

void TrayIconPacer::fire() {
    const double now = clock_.uptime();
    // The pace is kept by the clock, not by the timer. A wait that ended on the second
    // tick may end up to half a second early: the pace holds on average, since what is
    // sent early leaves the budget that much emptier.
    const double early = onTick_ ? 0.5 : 0;
    const double next = nextAllowed(now);
    if (now < next - early) {
        waitFor(std::max(next - now, 0.001));
        return;
    }
    if (send_()) record(now);
}

}  // namespace quillon::tray
