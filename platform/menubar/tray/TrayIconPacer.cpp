#include "platform/menubar/tray/TrayIconPacer.h"

#include <algorithm>

namespace quillon::tray {

TrayIconPacer::TrayIconPacer(const Clock& clock, TimerSource& timers, std::function<bool()> send, double pace)
    : clock_(clock), timer_(timers.makeTimer()), send_(std::move(send)), pace_(pace) {
    timer_->setCallback([this] { fire(); });
}

void TrayIconPacer::request() {
    if (timer_->isActive()) return;  // the waiting send takes the latest picture
    const double wait = lastSent_ ? std::max(0.0, *lastSent_ + pace_ - clock_.uptime()) : 0.0;
    timer_->start(wait, false);
}

void TrayIconPacer::noteSent() {
    lastSent_ = clock_.uptime();
}

void TrayIconPacer::cancel() {
    timer_->stop();
}

bool TrayIconPacer::isWaiting() const {
    return timer_->isActive();
}

void TrayIconPacer::fire() {
    const double now = clock_.uptime();
    // A timer may fire a little early; the pace is kept by the clock, not by the timer.
    if (lastSent_ && now < *lastSent_ + pace_) {
        timer_->start(std::max(*lastSent_ + pace_ - now, 0.001), false);
        return;
    }
    if (send_()) lastSent_ = now;
}

}  // namespace quillon::tray
