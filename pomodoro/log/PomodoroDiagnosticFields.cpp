/*
 * Builds the log fields by taking those that timer gives for the session and adding the Pomodoro's
 * own, with numbers written as decimal text.
 */
#include "pomodoro/log/PomodoroDiagnosticFields.h"

#include "core/log/DiagnosticFields.h"

namespace quillon::DiagnosticFields {

LogFields pomodoro(const PomodoroState& state, Date now) {
    LogFields fields = timer(state.session, now);
    fields[QStringLiteral("kind")] = caseName(state.kind);
    // The planned lengths are those startFocus fixed for the cycle; the selected ones below can
    // differ once a choice changes.
    fields[QStringLiteral("planned_focus_minutes")] = QString::number(state.plannedFocusMinutes);
    fields[QStringLiteral("planned_rest_minutes")] = QString::number(state.plannedRestMinutes);
    fields[QStringLiteral("selected_focus_minutes")] = QString::number(state.focus.minutes);
    fields[QStringLiteral("selected_rest_minutes")] = QString::number(state.rest.minutes);
    fields[QStringLiteral("record_count")] = QString::number(state.records.size());
    return fields;
}

}  // namespace quillon::DiagnosticFields
