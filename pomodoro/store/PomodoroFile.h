#pragma once
// "pomodoro.json" in the data folder: the bare Pomodoro state, replaced whole
// and atomically at every saved change and kept private to the user (0600).
#include <QString>
#include <optional>

#include "platform/foundation/Date.h"
#include "pomodoro/model/PomodoroState.h"

namespace quillon::pomodoroFile {

inline const QString kFileName = QStringLiteral("pomodoro.json");

// <data folder>/pomodoro.json of this channel.
QString defaultPath();

// The decoded state in `path` (not yet validated); nullopt when there is no file.
// Throws PlatformFailure (the file cannot be read) or DecodingError.
std::optional<PomodoroState> read(const QString& path, Date now);

// Replaces the file at `path` with `state` atomically, creating its folder first.
// Throws EncodingError or PlatformFailure; failing to set the permissions alone is ignored.
void write(const QString& path, const PomodoroState& state);

}  // namespace quillon::pomodoroFile
