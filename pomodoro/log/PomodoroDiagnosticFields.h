#pragma once
// The Pomodoro state as event-log fields: the session's timer fields at a
// moment, the phase, the planned and selected lengths and the number of
// records. No drafts or other typed text.
#include "core/log/LogRecord.h"
#include "platform/foundation/Date.h"
#include "pomodoro/model/PomodoroState.h"

namespace quillon::DiagnosticFields {

LogFields pomodoro(const PomodoroState& state, Date now);

}  // namespace quillon::DiagnosticFields
