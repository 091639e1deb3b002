#pragma once
// Where a timer stands: running, paused, or expired (a countdown that reached its end).
// Stored in JSON as the case name.
#include <QLatin1String>
#include <optional>
#include <string_view>

namespace quillon {

enum class ClockPhase { running, paused, expired };

QLatin1String caseName(ClockPhase phase);
// The phase whose case name is `name`, or nullopt for any other text.
std::optional<ClockPhase> clockPhaseNamed(std::string_view name);

}  // namespace quillon
