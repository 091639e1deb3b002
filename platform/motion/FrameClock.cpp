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

void FrameClock::removeListener(Token token) {
    if (listeners_.erase(token) == 0) return;
    retime();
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

}  // namespace quillon
