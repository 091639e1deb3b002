#pragma once
// Whether a to-do timer counts up (stopwatch) or down to a set length (countdown).
// Stored in JSON as the case name.
#include <QLatin1String>
#include <optional>
#include <string_view>

namespace quillon {

enum class ClockMode { stopwatch, countdown };

QLatin1String caseName(ClockMode mode);
// The mode whose case name is `name`, or nullopt for any other text.
std::optional<ClockMode> clockModeNamed(std::string_view name);

}  // namespace quillon
