/*
 * Checks how a stored shortcut style name becomes a display mode and back, including older names
 * that still read but are no longer written.
 */
#include <gtest/gtest.h>

#include "preferences/QuickLaunchDisplayMode.h"

using namespace quillon;
using Mode = QuickLaunchDisplayMode;

// Seven stored names lead to three modes, so "underIcon" reads as iconWithText and would be saved
// under that name.
TEST(QuickLaunchDisplayMode, EarlierNamesReadAsTodaysStyles) {
    const std::pair<const char*, Mode> cases[] = {
        {"iconWithTooltip", Mode::iconWithTooltip}, {"iconOnly", Mode::iconWithTooltip},
        {"iconWithText", Mode::iconWithText},       {"underIcon", Mode::iconWithText},
        {"sharedType", Mode::iconWithText},         {"nameOnly", Mode::iconWithText},
        {"cornerLabel", Mode::cornerLabel},
    };
    for (const auto& [stored, mode] : cases) EXPECT_EQ(quickLaunchDisplayModeFromJson(Json(stored)), mode) << stored;
    for (Mode mode : kAllQuickLaunchDisplayModes) EXPECT_EQ(quickLaunchDisplayModeFromJson(toJson(mode)), mode);
    EXPECT_EQ(toJson(Mode::cornerLabel), Json("cornerLabel"));
}

// "IconWithText" differs from a valid name just in its first letter, so matching is
// case-sensitive. FAIL leaves the test at once if nothing is thrown.
TEST(QuickLaunchDisplayMode, UnknownNamesAreCorruptData) {
    try {
        quickLaunchDisplayModeFromJson(Json("IconWithText"));
        FAIL() << "a name of no style was read";
    } catch (const DecodingError& error) {
        EXPECT_EQ(error.kind, DecodingError::Kind::dataCorrupted);
        EXPECT_STREQ(error.what(), "Unknown shortcut display mode");
    }
    EXPECT_THROW(quickLaunchDisplayModeFromJson(Json(1)), DecodingError);
    EXPECT_EQ(title(Mode::cornerLabel, true), "Icon with Badge");
    EXPECT_EQ(title(Mode::iconWithText, false), QStringLiteral("图文模式"));
}
