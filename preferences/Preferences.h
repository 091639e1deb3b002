#pragma once
// The one record of every user setting: language and appearance, the look and
// opening gesture of the panels, which modules have status items and in which
// order, the system metrics, to-do and Pomodoro durations and options, both
// alert sounds and the quick-launch display and browser. A plain value; the
// preferences store is its only writer.
//
// The five Pomodoro sound fields (playPomodoroSound, music, localMusic,
// selectedLocalMusicID, ringingMode) hold one SoundConfiguration as separate
// fields; `pomodoroSound` and `setPomodoroSound` map between the two forms.
#include <QString>
#include <optional>
#include <set>
#include <vector>

#include "preferences/QuickLaunchDisplayMode.h"
#include "preferences/SettingEnums.h"
#include "preferences/SystemMetricConfiguration.h"
#include "preferences/SystemRefreshInterval.h"
#include "preferences/sound/SoundConfiguration.h"
#include "platform/foundation/Json.h"

namespace quillon {

struct Preferences {
    static constexpr qint64 kMinimumMinutes = 1;
    static constexpr qint64 kMaximumMinutes = 480;

    AppLanguage language = AppLanguage::system;
    AppAppearance appearance = AppAppearance::system;
    PanelTheme panelTheme = PanelTheme::simple;
    PanelTrigger panelTrigger = PanelTrigger::click;
    QuickLaunchDisplayMode quickLaunchDisplay = QuickLaunchDisplayMode::iconWithText;
    std::optional<QString> quickLaunchBrowserID;  // absent: the desktop's default browser
    bool showAppIcon = true;
    bool keepInDock = false;  // keep a task-bar entry
    std::vector<SettingsModule> moduleOrder{kFeatureModules.begin(), kFeatureModules.end()};
    std::set<SettingsModule> hiddenModules;
    SystemMetricConfiguration systemMetrics;
    SystemRefreshInterval systemRefreshInterval = SystemRefreshInterval::twoSeconds;
    bool showTodoTime = true;
    SubtaskExpansion subtaskExpansion = SubtaskExpansion::current;
    CompletionDisplay completionDisplay = CompletionDisplay::next;
    qint64 todoMinutes = 25;
    qint64 focusMinutes = 15;
    qint64 restMinutes = 5;
    bool notifyPomodoro = true;
    bool playPomodoroSound = false;
    ReminderMusic music = ReminderMusic::bell;
    std::vector<LocalReminderMusic> localMusic;
    std::optional<QString> selectedLocalMusicID;
    RingingMode ringingMode = RingingMode::once;
    SoundConfiguration todoSound;  // enabled, bell, nothing imported, nothing selected, once

    // Throws PreferencesFailure::invalid() unless: the module order is the five feature
    // modules, each once; hidden modules are feature modules; the metric order holds
    // each metric once; the three durations lie in 1...480; both alert sounds are valid.
    void validate() const;

    // The JSON object of the file. The two optional strings are written only when set.
    Json toJson() const;
    // Reads a file's object: required keys, defaults for the keys added later, migration
    // of older module orders. Throws DecodingError; does not validate.
    static Preferences fromJson(const Json& object);

    SoundConfiguration pomodoroSound() const;
    void setPomodoroSound(const SoundConfiguration& sound);

    friend bool operator==(const Preferences&, const Preferences&) = default;
};

}  // namespace quillon
