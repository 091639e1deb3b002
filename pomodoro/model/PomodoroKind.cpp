/*
 * Maps each kind to its stored name and preset minutes, and a name back to its kind.
 */
#include "pomodoro/model/PomodoroKind.h"

#include <algorithm>

namespace quillon {

namespace {

constexpr std::array<qint64, 4> kFocusPresets{15, 25, 45, 60};
constexpr std::array<qint64, 4> kRestPresets{5, 10, 15, 20};

}  // namespace

// These names must match pomodoroKindNamed, or saved files no longer decode.
QLatin1String caseName(PomodoroKind kind) {
    return kind == PomodoroKind::rest ? QLatin1String("rest") : QLatin1String("focus");
}

std::optional<PomodoroKind> pomodoroKindNamed(std::string_view name) {
    if (name == "focus") return PomodoroKind::focus;
    if (name == "rest") return PomodoroKind::rest;
    return std::nullopt;
}

// The span points into arrays of static storage, so callers may keep it.
std::span<const qint64> presets(PomodoroKind kind) {
    if (kind == PomodoroKind::rest) return kRestPresets;
    return kFocusPresets;
}

bool isPreset(PomodoroKind kind, qint64 minutes) {
    const auto list = presets(kind);
    return std::find(list.begin(), list.end(), minutes) != list.end();
}

}  // namespace quillon
