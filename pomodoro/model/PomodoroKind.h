#pragma once
// The two phases of a Pomodoro cycle, focus first, and the preset lengths the
// panel offers for each. Stored in JSON as the case name.
#include <QLatin1String>
#include <array>
#include <optional>
#include <span>
#include <string_view>

#include <QtGlobal>

namespace quillon {

enum class PomodoroKind { focus, rest };

inline constexpr std::array<PomodoroKind, 2> kAllPomodoroKinds{PomodoroKind::focus, PomodoroKind::rest};

QLatin1String caseName(PomodoroKind kind);
// The kind whose case name is `name`, or nullopt for any other text.
std::optional<PomodoroKind> pomodoroKindNamed(std::string_view name);

// The preset minutes of `kind`, in the order offered; the first is the fallback.
std::span<const qint64> presets(PomodoroKind kind);
bool isPreset(PomodoroKind kind, qint64 minutes);

}  // namespace quillon
