#pragma once
// How the motto status item shows the displayed mottos: the current one replaced
// without animation (`direct`), the current one sliding in vertically
// (`vertical`), or all of them in one line scrolling sideways (`horizontal`).
#include <QString>
#include <array>
#include <optional>

namespace quillon {

enum class MottoDisplayMode { direct, vertical, horizontal };

inline constexpr std::array kMottoDisplayModes{MottoDisplayMode::direct, MottoDisplayMode::vertical,
                                               MottoDisplayMode::horizontal};

QString caseName(MottoDisplayMode mode);
// Only the three case names; nullopt for any other text.
std::optional<MottoDisplayMode> mottoDisplayModeNamed(const QString& name);
// What a stored "mode" reads as: the case names plus the older names "scrolling"
// and "parallel" (both horizontal). Throws DecodingError("Unknown motto display
// mode: <text>") for any other text.
MottoDisplayMode decodeMottoDisplayMode(const QString& stored);

}  // namespace quillon
