#pragma once
// Where an unarchived motto lives: shown in the menu bar (`displayed`) or kept
// in the panel only (`hidden`). Stored as its case name.
#include <QString>
#include <array>
#include <optional>

namespace quillon {

enum class MottoRegion { displayed, hidden };

inline constexpr std::array kMottoRegions{MottoRegion::displayed, MottoRegion::hidden};

QString caseName(MottoRegion region);
// The region stored under `name`; nullopt for any other text.
std::optional<MottoRegion> mottoRegionNamed(const QString& name);

}  // namespace quillon
