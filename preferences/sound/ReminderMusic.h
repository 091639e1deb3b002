#pragma once
// The built-in alert sounds and the two ways an alert rings, both stored in
// JSON by case name.
#include <QString>
#include <array>
#include <optional>

namespace quillon {

// A built-in MP3 sound among the app's resources (Resources/Sounds/<name>.mp3).
enum class ReminderMusic { bell, clear, soft };
// Ring the sound one time, or loop it until stopped.
enum class RingingMode { once, continuous };

inline constexpr std::array kAllReminderMusic{ReminderMusic::bell, ReminderMusic::clear, ReminderMusic::soft};
inline constexpr std::array kAllRingingModes{RingingMode::once, RingingMode::continuous};

QString caseName(ReminderMusic value);
QString caseName(RingingMode value);
std::optional<ReminderMusic> reminderMusicNamed(const QString& name);
std::optional<RingingMode> ringingModeNamed(const QString& name);

// The sound's file in the installed bundle: Resources/Sounds/<name>.mp3; nullopt when
// there is no bundle or the file is missing.
std::optional<QString> bundledAudioPath(ReminderMusic music);

}  // namespace quillon
