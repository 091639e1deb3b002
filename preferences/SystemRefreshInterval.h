#pragma once
// How often the system-status module samples the machine, stored in the
// preferences as the bare number of seconds (1, 2 or 5).
//
// Belongs to the system-status module; it lives here because the preferences
// record stores it, and system-status depends on preferences.
#include <array>
#include <optional>

#include "platform/foundation/Json.h"

namespace quillon {

enum class SystemRefreshInterval { oneSecond = 1, twoSeconds = 2, fiveSeconds = 5 };

inline constexpr std::array kAllSystemRefreshIntervals{SystemRefreshInterval::oneSecond, SystemRefreshInterval::twoSeconds,
                                                       SystemRefreshInterval::fiveSeconds};

constexpr int seconds(SystemRefreshInterval interval) { return static_cast<int>(interval); }
std::optional<SystemRefreshInterval> systemRefreshIntervalFromSeconds(qint64 seconds);

Json toJson(SystemRefreshInterval interval);
// Throws DecodingError for anything but the integers 1, 2 and 5.
SystemRefreshInterval systemRefreshIntervalFromJson(const Json& value);

}  // namespace quillon
