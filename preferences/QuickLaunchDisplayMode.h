#pragma once
// How shortcuts pinned to the menu bar are drawn: the icon alone, the icon with
// the name beside it, or the icon with the name in a small corner badge.
// Stored by case name; names of earlier versions are read as today's styles.
//
// Belongs to the quick-launch module; it lives here because the preferences
// record stores it, and quick-launch depends on preferences.
#include <QString>
#include <array>

#include "platform/foundation/Json.h"

namespace quillon {

enum class QuickLaunchDisplayMode { iconWithTooltip, iconWithText, cornerLabel };

inline constexpr std::array kAllQuickLaunchDisplayModes{
    QuickLaunchDisplayMode::iconWithTooltip, QuickLaunchDisplayMode::iconWithText, QuickLaunchDisplayMode::cornerLabel};

QString caseName(QuickLaunchDisplayMode mode);
// The style's name and one-sentence description for the settings page.
QString title(QuickLaunchDisplayMode mode, bool english);
QString detail(QuickLaunchDisplayMode mode, bool english);

Json toJson(QuickLaunchDisplayMode mode);
// Reads a stored name: "iconOnly" is iconWithTooltip; "underIcon", "sharedType" and
// "nameOnly" (styles that no longer exist) are iconWithText; anything else throws
// DecodingError "Unknown shortcut display mode".
QuickLaunchDisplayMode quickLaunchDisplayModeFromJson(const Json& value);

}  // namespace quillon
