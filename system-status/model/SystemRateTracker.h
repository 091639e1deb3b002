#pragma once
// Turns cumulative byte counters sampled over time into one summed rate pair. A counter
// that is new or went down (a reset, a replaced device) contributes nothing; a gap of
// 10 s or more, or a sample without counters, starts over.
#include <map>
#include <optional>
#include <string>

#include "system-status/model/SystemStatusSnapshot.h"

namespace quillon {

struct SystemRateTracker {
    std::map<std::string, SystemBytePair> previous;
    std::optional<double> time;  // seconds of uptime of `previous`

    std::optional<SystemRatePair> update(const std::optional<std::map<std::string, SystemBytePair>>& counters,
                                         double now);
};

}  // namespace quillon
