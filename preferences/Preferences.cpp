/*
 * Checks a settings record against its rules and converts the Pomodoro sound between five separate
 * fields and one SoundConfiguration. The check joins its tests into one flag and throws a single
 * failure that doesn't say which rule was broken. It repairs nothing, so a rejected record stays
 * as it was.
 */
#include "preferences/Preferences.h"

#include <algorithm>

#include "core/errors/PreferencesFailure.h"

namespace quillon {

namespace {

bool isPermutationOfFeatures(const std::vector<SettingsModule>& order) {
    // The size is compared first because the set below would hide a repeat: six entries with one
    // module twice would otherwise pass.
    if (order.size() != kFeatureModules.size()) return false;
    const std::set<SettingsModule> present(order.begin(), order.end());
    return present == std::set<SettingsModule>(kFeatureModules.begin(), kFeatureModules.end());
}

bool isPermutationOfMetrics(const std::vector<SystemMetric>& order) {
    if (order.size() != kAllSystemMetrics.size()) return false;
    return std::set<SystemMetric>(order.begin(), order.end()).size() == kAllSystemMetrics.size();
}

bool isValidDuration(qint64 minutes) {
    return minutes >= Preferences::kMinimumMinutes && minutes <= Preferences::kMaximumMinutes;
}

}  // namespace

void Preferences::validate() const {
    // The Pomodoro fields are assembled into a temporary so that both sounds meet the same isValid
    // rule.
    const bool valid =
        isPermutationOfFeatures(moduleOrder) &&
        std::all_of(hiddenModules.begin(), hiddenModules.end(), isFeatureModule) &&
        isPermutationOfMetrics(systemMetrics.order) &&
        isValidDuration(todoMinutes) && isValidDuration(focusMinutes) && isValidDuration(restMinutes) &&
        todoSound.isValid() && pomodoroSound().isValid();
    if (!valid) throw PreferencesFailure::invalid();
}

SoundConfiguration Preferences::pomodoroSound() const {
    return SoundConfiguration{playPomodoroSound, music, localMusic, selectedLocalMusicID, ringingMode};
}

void Preferences::setPomodoroSound(const SoundConfiguration& sound) {
    playPomodoroSound = sound.enabled;
    music = sound.music;
    localMusic = sound.localMusic;
    selectedLocalMusicID = sound.selectedLocalMusicID;
    ringingMode = sound.ringingMode;
}

}  // namespace quillon
