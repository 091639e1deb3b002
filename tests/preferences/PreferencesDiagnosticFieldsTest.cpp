/*
 * Checks the map of short texts that DiagnosticFields::preferences makes from the settings for the
 * log. One test fixes the complete map for default settings, so a field that is added, dropped or
 * renamed has to be entered here too. The other changes many settings at once and checks that the
 * values follow, while names and IDs that come from the user stay out of the log.
 */
#include <gtest/gtest.h>

#include "preferences/PreferencesDiagnosticFields.h"

using namespace quillon;

TEST(PreferencesDiagnosticFields, DefaultsGiveExactlyTheAllowlist) {
    // The whole map is compared, so an extra key fails just as a missing one does. Lists are
    // joined with commas, and an empty list gives an empty text.
    EXPECT_EQ(DiagnosticFields::preferences(Preferences()), (LogFields{
                                                                {"language", "system"},
                                                                {"appearance", "system"},
                                                                {"quick_launch_display", "iconWithText"},
                                                                {"panel_theme", "simple"},
                                                                {"panel_trigger", "click"},
                                                                {"show_app_icon", "true"},
                                                                {"keep_in_dock", "false"},
                                                                {"module_order", "todo,pomodoro,motto,quickLaunch,systemStatus"},
                                                                {"hidden_modules", ""},
                                                                {"show_todo_time", "true"},
                                                                {"subtask_expansion", "current"},
                                                                {"completion_display", "next"},
                                                                {"todo_minutes", "25"},
                                                                {"focus_minutes", "15"},
                                                                {"rest_minutes", "5"},
                                                                {"notify_pomodoro", "true"},
                                                                {"play_sound", "false"},
                                                                {"music_source", "built_in"},
                                                                {"built_in_music", "bell"},
                                                                {"local_music_count", "0"},
                                                                {"ringing_mode", "once"},
                                                            }));
}

TEST(PreferencesDiagnosticFields, ChangedSettingsAndNoUserText) {
    Preferences p;
    p.language = AppLanguage::english;
    p.quickLaunchDisplay = QuickLaunchDisplayMode::cornerLabel;
    // "Secret" here, "Private" in the file name and the run of "e" in the sound ID are markers
    // that the loop at the end searches for.
    p.quickLaunchBrowserID = QStringLiteral("org.example.Secret.desktop");
    p.moduleOrder = {SettingsModule::systemStatus, SettingsModule::todo, SettingsModule::pomodoro, SettingsModule::motto,
                     SettingsModule::quickLaunch};
    p.hiddenModules = {SettingsModule::quickLaunch, SettingsModule::motto, SettingsModule::todo};
    p.playPomodoroSound = true;
    p.music = ReminderMusic::clear;
    p.localMusic = {{QString(64, QLatin1Char('e')), QStringLiteral("Private Song.mp3"), QStringLiteral("mp3")}};
    p.selectedLocalMusicID = p.localMusic.front().id;
    p.ringingMode = RingingMode::continuous;
    // Set opposite to the Pomodoro sound: `play_sound` must still be "true", which shows that the
    // field describes the Pomodoro alert.
    p.todoSound.enabled = false;

    const LogFields fields = DiagnosticFields::preferences(p);
    // The same 21 keys as for the defaults: choosing a browser or importing a sound adds no field.
    EXPECT_EQ(fields.size(), 21u);
    EXPECT_EQ(fields.at("language"), "english");
    EXPECT_EQ(fields.at("quick_launch_display"), "cornerLabel");
    EXPECT_EQ(fields.at("module_order"), "systemStatus,todo,pomodoro,motto,quickLaunch");
    EXPECT_EQ(fields.at("hidden_modules"), "motto,quickLaunch,todo") << "code-point order";
    EXPECT_EQ(fields.at("play_sound"), "true");
    EXPECT_EQ(fields.at("music_source"), "local");
    EXPECT_EQ(fields.at("built_in_music"), "clear");
    // An imported sound appears in the log as a count and as the source "local", not by its name
    // or ID.
    EXPECT_EQ(fields.at("local_music_count"), "1");
    EXPECT_EQ(fields.at("ringing_mode"), "continuous");
    // Goes through all the values rather than the expected ones, so user text that slips into an
    // unrelated field is caught and its key is printed.
    for (const auto& [key, value] : fields) {
        EXPECT_FALSE(value.contains("Secret") || value.contains("Private") || value.contains("eeee")) << key.toStdString();
    }
}
