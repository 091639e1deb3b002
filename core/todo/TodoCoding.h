#pragma once
// The stored JSON form of the to-do model: compact, keys in field order,
// absent optionals omitted. Reading is strict: a missing required key, a value
// of the wrong type, an unknown enumeration name or a malformed UUID makes the
// whole value unreadable (DecodingError); nothing is repaired or defaulted,
// except that a session stored without "id" gets a fresh one. Unknown keys are
// ignored.
#include <QByteArray>
#include <cstddef>
#include <string>

#include "core/todo/ClockSession.h"
#include "core/todo/JsonTextWriter.h"
#include "core/todo/TodoSnapshot.h"
#include "platform/foundation/Json.h"

namespace quillon {

// The snapshot as UTF-8 JSON text. Throws EncodingError for a non-finite number.
QByteArray encodeSnapshot(const TodoSnapshot& snapshot);
// The same into `out` (replacing its content, keeping its capacity), for a caller
// that saves often and reuses one buffer.
void encodeSnapshot(const TodoSnapshot& snapshot, std::string& out);
// The most a stored snapshot is read to, past which it is not readable, whatever it
// holds. The to-dos and their subtasks are read one by one, each held to its own budget,
// and neither their number nor a to-do's number of subtasks is bounded: the app bounds
// neither. A to-do is nine values and a subtask four; the snapshot without them, some
// fifteen values (its session included) in a few hundred bytes of names and texts; each
// budget leaves ample room for members a later version may add. Texts are bounded by the
// payload alone: a title costs its own length and no more, and one stored by an earlier
// version may be longer than the editor now takes.
inline constexpr std::size_t kMostSnapshotValuesRead = 1024;
inline constexpr std::size_t kMostSnapshotTextBytesRead = 65536;
inline constexpr std::size_t kMostValuesReadPerItem = 64;
inline constexpr std::size_t kMostValuesReadPerSubitem = 64;

// Throws DecodingError when `bytes` is not a readable snapshot (more than the budgets
// above included).
TodoSnapshot decodeSnapshot(const QByteArray& bytes);

// A session in the same form, for records that embed one (the Pomodoro state).
void writeClockSession(JsonTextWriter& writer, const ClockSession& session);
Json clockSessionJson(const ClockSession& session);  // throws EncodingError
ClockSession decodeClockSession(const Json& object);  // throws DecodingError

}  // namespace quillon
