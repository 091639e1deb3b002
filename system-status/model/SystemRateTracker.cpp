/*
 * Compares each sample with the stored one and divides the summed growth by the time between them,
 * so a rate needs two usable samples in a row.
 */
#include "system-status/model/SystemRateTracker.h"

namespace quillon {

std::optional<SystemRatePair> SystemRateTracker::update(
    const std::optional<std::map<std::string, SystemBytePair>>& counters, double now) {
    if (!counters) {
        previous.clear();
        time = now;
        return std::nullopt;
    }
    const auto store = [&] {
        previous = *counters;
        time = now;
    };
    // The test on `now` also refuses equal times, which would divide by zero below.
    if (counters->empty() || !time || !(now > *time) || now - *time >= 10.0) {
        store();
        return std::nullopt;
    }
    const double elapsed = now - *time;
    std::uint64_t firstSum = 0;
    std::uint64_t secondSum = 0;
    bool contributed = false;
    for (const auto& [key, pair] : *counters) {
        auto found = previous.find(key);
        if (found == previous.end()) continue;
        // Drops the pair if either half fell, since the unsigned subtraction would wrap to a huge
        // number.
        if (pair.first < found->second.first || pair.second < found->second.second) continue;
        firstSum += pair.first - found->second.first;
        secondSum += pair.second - found->second.second;
        // Tells idle counters, which give 0 B/s, from no comparable counter, which gives an
        // unknown rate.
        contributed = true;
    }
    // Storing before the loop would compare the sample with itself.
    store();
    if (!contributed) return std::nullopt;
    return SystemRatePair{static_cast<double>(firstSum) / elapsed, static_cast<double>(secondSum) / elapsed};
}

}  // namespace quillon
