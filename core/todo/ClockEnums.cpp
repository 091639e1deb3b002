/*
 * Maps both timer enumerations to their stored names and back, matching exactly and by case:
 * "Running" yields nullopt. Each pair of functions has to keep the same spellings, or a stored
 * timer no longer reads back.
 */
#include "core/todo/ClockMode.h"
#include "core/todo/ClockPhase.h"

namespace quillon {

QLatin1String caseName(ClockMode mode) {
    switch (mode) {
    case ClockMode::stopwatch: return QLatin1String("stopwatch");
    case ClockMode::countdown: return QLatin1String("countdown");
    }
    // Reached only by a value outside the enumeration; leaving out a default label lets compilers
    // warn about a new mode without a case.
    return QLatin1String("stopwatch");
}

std::optional<ClockMode> clockModeNamed(std::string_view name) {
    if (name == "stopwatch") return ClockMode::stopwatch;
    if (name == "countdown") return ClockMode::countdown;
    return std::nullopt;
}

QLatin1String caseName(ClockPhase phase) {
    switch (phase) {
    case ClockPhase::running: return QLatin1String("running");
    case ClockPhase::paused: return QLatin1String("paused");
    case ClockPhase::expired: return QLatin1String("expired");
    }
    return QLatin1String("running");
}

std::optional<ClockPhase> clockPhaseNamed(std::string_view name) {
    if (name == "running") return ClockPhase::running;
    if (name == "paused") return ClockPhase::paused;
    if (name == "expired") return ClockPhase::expired;
    return std::nullopt;
}

}  // namespace quillon
