#pragma once
// The JSON form of the Pomodoro state ("pomodoro.json"): the bare record,
// compact, keys in field order, absent optionals omitted, dates as seconds
// since 2001. Reading fills absent keys with defaults, migrates a preset-less
// selection to a custom one, derives the planned focus length of old files and
// rebuilds the focus stretches of a session saved before they were stored;
// anything of the wrong type or shape makes the whole file unreadable.
#include <QByteArray>

#include "platform/foundation/Date.h"
#include "platform/foundation/Json.h"
#include "pomodoro/model/PomodoroState.h"

namespace quillon::pomodoroCoding {

// Throws EncodingError for a non-finite number (never for a validated state).
QByteArray encode(const PomodoroState& state);
Json toJson(const PomodoroState& state);

// Throws DecodingError. `now` stands in for the run start of an old running
// session that has none.
PomodoroState decode(const QByteArray& bytes, Date now);
PomodoroState fromJson(const Json& root, Date now);

}  // namespace quillon::pomodoroCoding
