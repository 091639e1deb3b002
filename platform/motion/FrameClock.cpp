#include "platform/motion/FrameClock.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace quillon {

FrameClock::~FrameClock() = default;

double FrameClock::framePeriodFor(double refreshRate) {
    const double rate = (std::isfinite(refreshRate) && refreshRate > 0) ? std::min(refreshRate, 60.0) : 60.0;
    return 1.0 / rate;
}

FrameClock::Token FrameClock::addListener(double refreshRate, Listener listener) {
    const Token token = next_++;
    listeners_.emplace(token, Entry{framePeriodFor(refreshRate), std::move(listener)});
    retime();
    return token;
}

FrameClock::Token FrameClock::wakeAt(double time, Listener wake) {
    const Token token = next_++;
    wakes_.emplace(time, std::make_pair(token, std::move(wake)));
    rescheduleWakes();
    return token;
}

void FrameClock::removeListener(Token token) {
    if (token == 0) return;
    if (listeners_.erase(token) != 0) {
        retime();
        return;
    }
    for (auto it = wakes_.begin(); it != wakes_.end(); ++it) {
        if (it->second.first != token) continue;
        wakes_.erase(it);
        rescheduleWakes();
        return;
    }
}

void FrameClock::retime() {
    if (listeners_.empty()) {
        if (period_ > 0) stopTicking();
        period_ = 0;
        return;
    }
    double period = 1.0;
    for (const auto& [token, entry] : listeners_) period = std::min(period, entry.period);
    if (period == period_) return;
    period_ = period;
    startTicking(period);
}

void FrameClock::deliverFrame(double targetTimestamp) {
    std::vector<Token> tokens;
    tokens.reserve(listeners_.size());
    for (const auto& [token, entry] : listeners_) tokens.push_back(token);
    for (Token token : tokens) {
        auto found = listeners_.find(token);
        if (found == listeners_.end()) continue;  // removed by an earlier listener of this tick
        Listener listener = found->second.listener;  // the listener may remove itself
        listener(targetTimestamp);
    }
}

std::optional<double> FrameClock::nextWake() const {
    if (wakes_.empty()) return std::nullopt;
    return wakes_.begin()->first;
}

void FrameClock::rescheduleWakes() {
    const std::optional<double> next = nextWake();
    if (next == scheduledWake_) return;  // the timer is already armed for it
    scheduledWake_ = next;
    scheduleWake(next);
}

void FrameClock::deliverWakes(double now) {
    // A timer of whole milliseconds may come a fraction of one early.
    constexpr double kResolution = 0.001;
    std::vector<Token> due;
    for (const auto& [time, entry] : wakes_) {
        if (time > now + kResolution) break;
        due.push_back(entry.first);
    }
    for (Token token : due) {
        auto found = std::find_if(wakes_.begin(), wakes_.end(), [token](const auto& w) { return w.second.first == token; });
        if (found == wakes_.end()) continue;  // cancelled by an earlier wake of this round
        const double time = found->first;
        Listener wake = std::move(found->second.second);
        wakes_.erase(found);
        // Late (a busy loop) it gets the moment it runs at, so it shows what is due now.
        wake(std::max(time, now));
    }
    // The timer has run out: arm it again whatever it was told during the round.
    scheduledWake_ = nextWake();
    scheduleWake(scheduledWake_);
}

}  // namespace quillon
