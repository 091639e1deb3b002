#pragma once
// The whole Pomodoro state, the root of "pomodoro.json": the phase and its
// running countdown, both selected lengths, the lengths planned for the
// current cycle, the running focus session's closed stretches, and the
// history of focus sessions (newest first).
#include <QList>
#include <optional>

#include "core/todo/ClockSession.h"
#include "pomodoro/model/PomodoroDuration.h"
#include "pomodoro/model/PomodoroKind.h"
#include "pomodoro/model/PomodoroPeriod.h"
#include "pomodoro/model/PomodoroRecord.h"
#include "platform/foundation/Date.h"

namespace quillon {

struct PomodoroState {
    // The countdown limits of a session, in seconds (1 minute to 8 hours).
    static constexpr double kMinimumSessionSeconds = 60;
    static constexpr double kMaximumSessionSeconds = 28800;

    PomodoroKind kind = PomodoroKind::focus;
    std::optional<ClockSession> session;  // always a countdown; absent when idle
    PomodoroDuration focus = PomodoroDuration::selecting(15);
    PomodoroDuration rest = PomodoroDuration::selecting(5);
    bool hasSelections = false;           // chosen in the panel or seeded from the preferences
    qint64 plannedFocusMinutes = 15;
    qint64 plannedRestMinutes = 5;
    std::optional<Date> focusStartedAt;
    QList<PomodoroPeriod> focusPeriods;   // closed stretches; the running one is not here yet
    QList<PomodoroRecord> records;        // newest first

    PomodoroDuration& duration(PomodoroKind of) { return of == PomodoroKind::rest ? rest : focus; }
    const PomodoroDuration& duration(PomodoroKind of) const { return of == PomodoroKind::rest ? rest : focus; }

    // Throws PreferencesFailure::invalid() when a rule is broken: lengths out of
    // range, non-finite or backwards periods and records, repeated record ids, or a
    // session that is not a sane countdown. Changes nothing.
    void validate() const;

    friend bool operator==(const PomodoroState&, const PomodoroState&) = default;
};

}  // namespace quillon
