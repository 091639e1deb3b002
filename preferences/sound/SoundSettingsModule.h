#pragma once
// The two modules that ring an alert sound, and where each keeps its sound
// settings in the preferences: the to-do alert whole under `todoSound`, the
// Pomodoro alert as five separate top-level fields.
#include <QString>

#include "preferences/Preferences.h"
#include "preferences/sound/SoundConfiguration.h"

namespace quillon {

enum class SoundSettingsModule { pomodoro, todo };

QString caseName(SoundSettingsModule module);

// The module's configuration as one value.
SoundConfiguration soundConfiguration(const Preferences& preferences, SoundSettingsModule module);
// Writes every field of `configuration` back to where the module keeps it.
void setSoundConfiguration(Preferences& preferences, SoundSettingsModule module, const SoundConfiguration& configuration);

// The folder name of the module's imported sounds inside the data folder: "Sounds" or "TodoSounds".
QString soundFolderName(SoundSettingsModule module);

}  // namespace quillon
