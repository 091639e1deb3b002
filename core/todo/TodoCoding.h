#pragma once
// The stored JSON form of the to-do model: compact, keys in field order,
// absent optionals omitted. Reading is strict: a missing required key, a value
// of the wrong type, an unknown enumeration name or a malformed UUID makes the
// whole value unreadable (DecodingError); nothing is repaired or defaulted,
// except that a session stored without "id" gets a fresh one. Unknown keys are
// ignored.
#include <QByteArray>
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
// Throws DecodingError when `bytes` is not a readable snapshot.
TodoSnapshot decodeSnapshot(const QByteArray& bytes);

// A session in the same form, for records that embed one (the Pomodoro state).
void writeClockSession(JsonTextWriter& writer, const ClockSession& session);
Json clockSessionJson(const ClockSession& session);  // throws EncodingError
ClockSession decodeClockSession(const Json& object);  // throws DecodingError

}  // namespace quillon
