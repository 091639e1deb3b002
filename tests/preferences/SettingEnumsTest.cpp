/*
 * Checks the settings enums' text forms: each listed module and panel theme must come back from
 * its own case name, lookups are case-sensitive and refuse an empty name, and a module's title
 * follows the English flag.
 */
#include <gtest/gtest.h>

#include "preferences/SettingEnums.h"

using namespace quillon;

TEST(SettingEnums, CaseNamesRoundTripAndUnknownNamesAreRefused) {
    for (auto module : kAllSettingsModules) EXPECT_EQ(settingsModuleNamed(caseName(module)), module);
    for (auto theme : kAllPanelThemes) EXPECT_EQ(panelThemeNamed(caseName(theme)), theme);
    EXPECT_EQ(caseName(SettingsModule::quickLaunch), "quickLaunch");
    EXPECT_FALSE(settingsModuleNamed("QuickLaunch"));
    EXPECT_FALSE(appAppearanceNamed(""));
    EXPECT_FALSE(isFeatureModule(SettingsModule::about));
    EXPECT_TRUE(isFeatureModule(SettingsModule::systemStatus));
    EXPECT_EQ(localizedTitle(SettingsModule::todo, false), QStringLiteral("待办提醒"));
    EXPECT_EQ(localizedTitle(SettingsModule::todo, true), "To-Do Reminders");
}
