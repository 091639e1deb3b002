#pragma once
// One module's alert sound: whether it plays, the built-in sound, the imported
// sounds, which imported sound (if any) replaces the built-in one, and whether
// it rings once or until stopped. The to-do alert keeps one whole in the
// preferences; the Pomodoro alert keeps the same five values as separate fields.
#include <QString>
#include <optional>
#include <vector>

#include "preferences/sound/LocalReminderMusic.h"
#include "preferences/sound/ReminderMusic.h"
#include "platform/foundation/Json.h"

namespace quillon {

struct SoundConfiguration {
    bool enabled = true;
    ReminderMusic music = ReminderMusic::bell;
    std::vector<LocalReminderMusic> localMusic;  // in the order they were added
    std::optional<QString> selectedLocalMusicID;  // absent: play `music`
    RingingMode ringingMode = RingingMode::once;

    // Every imported sound valid, no identifier twice, and a selection that names one of them.
    bool isValid() const;
    // The same rules for any list of imported sounds with its selection.
    static bool isValidLibrary(const std::vector<LocalReminderMusic>& localMusic,
                               const std::optional<QString>& selectedLocalMusicID);

    // Keys in order: enabled, music, localMusic, selectedLocalMusicID (only when set), ringingMode.
    Json toJson() const;
    // Every key required except selectedLocalMusicID (missing or null: no selection).
    static SoundConfiguration fromJson(const Json& object);

    friend bool operator==(const SoundConfiguration&, const SoundConfiguration&) = default;
};

// JSON of a list of imported sounds, shared with the Pomodoro fields of the preferences.
Json localMusicToJson(const std::vector<LocalReminderMusic>& localMusic);
std::vector<LocalReminderMusic> localMusicFromJson(const Json& array, const char* what);

}  // namespace quillon
