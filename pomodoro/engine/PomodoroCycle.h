#pragma once
// The focus and rest cycle as pure changes of a Pomodoro state: start, pause,
// resume, early stop and completion. Every function takes the moment it acts at
// and never reads a clock, so a late tick (after sleep, or after the clock was
// moved) ends a phase at the moment its countdown reached zero, not when the
// tick happened to come.
#include <optional>

#include "platform/foundation/Date.h"
#include "pomodoro/model/PomodoroState.h"

namespace quillon::PomodoroCycle {

// A fresh running countdown of `seconds` from `start`, with new identifiers.
ClockSession countdown(double seconds, Date start);

// Closes the running focus stretch at `end` (or at its planned end, when that is
// earlier) into `focusPeriods`. Nothing for a rest, a paused session or no session.
void appendRunningFocus(PomodoroState& state, Date end);

// Turns the current focus into a record (front of `records`) ending at `end`, and
// clears the focus stretches. A stopped focus that never ran leaves no record.
// The session itself is left to the caller.
void finishFocus(PomodoroState& state, Date end, bool completed);

// Commits both drafts, plans the cycle with the selected lengths and starts a
// focus countdown at `at`. The caller checks that no session exists and both
// drafts are valid.
void startFocus(PomodoroState& state, Date at);

// Closes the running focus stretch and freezes the elapsed time at `when`.
void pause(PomodoroState& state, Date when);
// Runs a paused session again from `when`; the time already spent is kept.
void resume(PomodoroState& state, Date when);
// Ends the session early: a focus leaves a stopped record when it ran at all.
void stop(PomodoroState& state, Date when);

// The moment the running countdown reached zero, when it has by `date`; nullopt
// while time is left, while paused, or without a session.
std::optional<Date> phaseEnd(const PomodoroState& state, Date date);

// Which phase a completion at `date` announces: the rest that ended, the focus
// that ended with its rest still ahead, or the rest when the focus ended so long
// ago that its rest is over too.
PomodoroKind endedKind(const PomodoroState& state, Date date, Date end);

// Ends the phase that reached zero at `end`, as seen at `date`: a focus becomes a
// completed record followed by a rest running from `end` (or by nothing, when that
// rest is over by `date`); a rest returns to idle.
void complete(PomodoroState& state, Date date, Date end);

// A session left expired by an old file is dropped with its focus stretches.
void removeSession(PomodoroState& state);

}  // namespace quillon::PomodoroCycle
