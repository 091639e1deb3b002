#pragma once
// The JSON form of the Pomodoro state ("pomodoro.json"): the bare record,
// compact, keys in field order, absent optionals omitted, dates as seconds
// since 2001. Reading fills absent keys with defaults, migrates a preset-less
// selection to a custom one, derives the planned focus length of old files and
// rebuilds the focus stretches of a session saved before they were stored;
// anything of the wrong type or shape makes the whole file unreadable.
#include <QByteArray>
#include <cstddef>

#include "platform/foundation/Date.h"
#include "platform/foundation/Json.h"
#include "pomodoro/model/PomodoroState.h"

namespace quillon::pomodoroCoding {

// The most a file is read to, past which it reads as damaged. Besides its two lists the
// state is some forty values in a few hundred bytes of names and texts (a draft is at
// most eight characters); the budget leaves ample room for members a later version may
// add. A period is three values; a record is six besides its periods, one per running
// stretch of a session of at most 480 minutes, so even a stretch per second stays
// within its budget.
inline constexpr std::size_t kMostValuesRead = 4096;
inline constexpr std::size_t kMostTextBytesRead = 65536;
inline constexpr std::size_t kMostValuesReadPerPeriod = 64;
inline constexpr std::size_t kMostTextBytesReadPerPeriod = 1024;
inline constexpr std::size_t kMostValuesReadPerRecord = 6 + 3 * 28800 + 64;
inline constexpr std::size_t kMostTextBytesReadPerRecord = 16 * 28800 + 4096;

// Throws EncodingError for a non-finite number (never for a validated state).
QByteArray encode(const PomodoroState& state);
Json toJson(const PomodoroState& state);

// Throws DecodingError. `now` stands in for the run start of an old running
// session that has none.
PomodoroState decode(const QByteArray& bytes, Date now);
PomodoroState fromJson(const Json& root, Date now);

}  // namespace quillon::pomodoroCoding
