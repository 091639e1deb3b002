/*
 * Lets callers read and write either module's sound settings in the same form, although the to-do
 * alert stores one value and the Pomodoro alert goes through the conversion methods of
 * Preferences.
 */
#include "preferences/sound/SoundSettingsModule.h"

namespace quillon {

QString caseName(SoundSettingsModule module) {
    return module == SoundSettingsModule::todo ? QStringLiteral("todo") : QStringLiteral("pomodoro");
}

// Returns a copy: edits reach the preferences only through setSoundConfiguration().
SoundConfiguration soundConfiguration(const Preferences& preferences, SoundSettingsModule module) {
    return module == SoundSettingsModule::todo ? preferences.todoSound : preferences.pomodoroSound();
}

void setSoundConfiguration(Preferences& preferences, SoundSettingsModule module, const SoundConfiguration& configuration) {
    if (module == SoundSettingsModule::todo) {
        preferences.todoSound = configuration;
    } else {
        preferences.setPomodoroSound(configuration);
    }
}

QString soundFolderName(SoundSettingsModule module) {
    return module == SoundSettingsModule::todo ? QStringLiteral("TodoSounds") : QStringLiteral("Sounds");
}

}  // namespace quillon
