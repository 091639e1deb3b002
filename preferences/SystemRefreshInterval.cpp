/*
 * Converts the refresh interval to and from seconds. The enumerator values are the seconds
 * themselves, so no separate table is needed.
 */
#include "preferences/SystemRefreshInterval.h"

#include <string>

namespace quillon {

std::optional<SystemRefreshInterval> systemRefreshIntervalFromSeconds(qint64 value) {
    for (SystemRefreshInterval interval : kAllSystemRefreshIntervals) {
        // Compared as 64-bit numbers, so 4294967297 is not cut down to 1 and accepted.
        if (seconds(interval) == value) return interval;
    }
    return std::nullopt;
}

Json toJson(SystemRefreshInterval interval) { return seconds(interval); }

SystemRefreshInterval systemRefreshIntervalFromJson(const Json& value) {
    const qint64 number = json::toInt64(value, "systemRefreshInterval");
    if (auto interval = systemRefreshIntervalFromSeconds(number)) return *interval;
    json::corrupt("Cannot initialize SystemRefreshInterval from invalid Int value " + std::to_string(number));
}

}  // namespace quillon
