#pragma once
// The rows that edit one module's alert sound, on the To-Do page (to-do) and the
// Pomodoro page: "Play sound", the ringing mode (disabled while the sound is off,
// with a detail while it rings continuously), the music picker (imports go to
// "TodoSounds" for to-dos and "Sounds" for the Pomodoro, beside the preferences
// file) and, only while that module's alert rings, "Stop ringing". The switch and
// the mode write through the store's `updateSound` ("updateSound(_:_:)"), so each
// module's settings change alone.
#include "preferences/sound/SoundSettingsModule.h"

namespace quillon {

class ModuleSoundPlayer;
class SettingsPage;
class SettingsSection;
struct SettingsContext;

void addAlertSoundRows(SettingsPage& page, SettingsSection& section, SettingsContext& context,
                       SoundSettingsModule module, ModuleSoundPlayer& player);

}  // namespace quillon
