#pragma once
// Builders of the flat field maps that stores write into their event-log
// records and that the diagnostics export writes into its state summaries.
// Pure functions: they never read the clock (the caller passes the one moment
// of its record) and never include a title or any other text the user typed,
// only counts, durations, times, case names, flags and random identifiers.
//
// A namespace shared across libraries: the builders of other modules' states
// (the preferences record among them) live with those modules.
#include <optional>

#include "core/log/LogRecord.h"
#include "core/todo/ClockSession.h"
#include "core/todo/TodoSnapshot.h"
#include "platform/foundation/Date.h"

namespace quillon::DiagnosticFields {

// {"timer": "idle"} without a session; otherwise the phase, mode, item and
// elapsed seconds, plus duration, remaining seconds and (while running) the
// deadline for a countdown.
LogFields timer(const std::optional<ClockSession>& session, Date now);

// The timer fields of the snapshot's session plus the counts of open and
// completed to-dos and of subtasks, the selection and whether the title is
// hidden from the menu bar.
LogFields todo(const TodoSnapshot& snapshot, Date now);

// The five fields every file- or database-backed store reports of itself:
// "loaded" and "writable" (both the store's writability: a store that failed to
// load runs read-only), "load_error" and "last_write_error" (short error codes,
// or "none") and "schema" "1".
LogFields storeStatus(bool writable, const std::optional<QString>& loadError,
                      const std::optional<QString>& lastWriteError);

// A copy of `after`, plus "previous_<key>" = the old value for every key of
// `before` whose value changed or that `after` lacks.
LogFields transition(const LogFields& before, const LogFields& after);

}  // namespace quillon::DiagnosticFields
