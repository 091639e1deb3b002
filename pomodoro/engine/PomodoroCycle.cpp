/*
 * Moves a PomodoroState between no session, a focus countdown and a rest countdown by editing it
 * in place. Time spent is kept twice: the session holds elapsedBeforeRun and runStartedAt, while
 * focusPeriods collects the closed stretches of focus, so pause and finishFocus go through
 * appendRunningFocus before the session changes. The moment phaseEnd returns is the `end` that
 * endedKind and complete work from.
 */
#include "pomodoro/engine/PomodoroCycle.h"

#include <algorithm>

#include "platform/foundation/Uuid.h"

namespace quillon::PomodoroCycle {

namespace {

// Where a running countdown reaches zero.
Date plannedEnd(const ClockSession& session, Date runStart) {
    // Clamped at zero, so a session that has overspent its duration ends at runStart, not before
    // it. With 1500 s planned and 600 s already spent, the end is runStart + 900 s.
    const double left = std::max(session.duration.value_or(0) - session.elapsedBeforeRun, 0.0);
    return runStart.addingSeconds(left);
}

double minutesToSeconds(qint64 minutes) { return double(minutes) * 60.0; }

}  // namespace

ClockSession countdown(double seconds, Date start) {
    ClockSession session;
    session.id = makeUuid();
    // finishFocus uses this as the record's id.
    session.itemID = makeUuid();
    session.mode = ClockMode::countdown;
    session.phase = ClockPhase::running;
    session.elapsedBeforeRun = 0;
    session.runStartedAt = start;
    session.duration = seconds;
    return session;
}

void appendRunningFocus(PomodoroState& state, Date end) {
    if (state.kind != PomodoroKind::focus || !state.session) return;
    const ClockSession& session = *state.session;
    // pause has already appended the stretch of a paused session, so stopping it afterwards does
    // not count that stretch twice.
    if (session.phase != ClockPhase::running || !session.runStartedAt || !session.duration) return;
    const Date start = *session.runStartedAt;
    // A 1500 s focus started at 0 and closed at 1600 gets the stretch 0 to 1500. An `end` at or
    // before the start adds no stretch.
    const Date stretchEnd = std::min(plannedEnd(session, start), end);
    if (stretchEnd > start) state.focusPeriods.append({start, stretchEnd});
}

void finishFocus(PomodoroState& state, Date end, bool completed) {
    if (!state.session) return;
    appendRunningFocus(state, end);
    if (!state.focusPeriods.isEmpty() || completed) {
        PomodoroRecord record;
        record.id = state.session->itemID;
        // Falls back to the first stretch, then to `end` for a completed focus that has neither.
        record.startedAt = state.focusStartedAt ? *state.focusStartedAt
                           : !state.focusPeriods.isEmpty() ? state.focusPeriods.front().start
                                                           : end;
        record.endedAt = end;
        record.periods = state.focusPeriods;
        record.completed = completed;
        state.records.prepend(record);
    }
    // The session is still running here, so a second call before the caller replaces it would
    // append and record the same stretch again.
    state.focusPeriods.clear();
    state.focusStartedAt.reset();
}

void startFocus(PomodoroState& state, Date at) {
    state.focus.commit(presets(PomodoroKind::focus));
    state.rest.commit(presets(PomodoroKind::rest));
    state.hasSelections = true;
    state.kind = PomodoroKind::focus;
    state.focusStartedAt = at;
    state.focusPeriods.clear();
    // Copied after the commits, so complete and endedKind use these lengths even if the selection
    // changes during the cycle.
    state.plannedFocusMinutes = state.focus.minutes;
    state.plannedRestMinutes = state.rest.minutes;
    state.session = countdown(minutesToSeconds(state.focus.minutes), at);
}

void pause(PomodoroState& state, Date when) {
    // Must come first: it needs the running phase and runStartedAt, which are both given up below.
    appendRunningFocus(state, when);
    if (!state.session || state.session->phase != ClockPhase::running) return;
    ClockSession& session = *state.session;
    session.elapsedBeforeRun = session.elapsed(when);
    session.runStartedAt.reset();
    session.phase = ClockPhase::paused;
}

void resume(PomodoroState& state, Date when) {
    if (!state.session || state.session->phase != ClockPhase::paused) return;
    // focusStartedAt stays, so the record keeps its first start and the pause shows as a gap
    // between stretches.
    state.session->runStartedAt = when;
    state.session->phase = ClockPhase::running;
}

void stop(PomodoroState& state, Date when) {
    if (state.kind == PomodoroKind::focus) finishFocus(state, when, false);
    state.session.reset();
    state.kind = PomodoroKind::focus;
}

std::optional<Date> phaseEnd(const PomodoroState& state, Date date) {
    if (!state.session) return std::nullopt;
    const ClockSession& session = *state.session;
    if (session.phase != ClockPhase::running || !session.duration) return std::nullopt;
    // The negated comparison makes a NaN elapsed time count as not finished.
    if (!(session.elapsed(date) >= *session.duration)) return std::nullopt;
    return plannedEnd(session, session.runStartedAt.value_or(date));
}

PomodoroKind endedKind(const PomodoroState& state, Date date, Date end) {
    if (state.kind == PomodoroKind::rest) return PomodoroKind::rest;
    // For a focus that ended at 12:00 with a 5-minute rest, 12:04 gives focus and 12:05 gives
    // rest.
    const Date restEnd = end.addingSeconds(minutesToSeconds(state.plannedRestMinutes));
    return date < restEnd ? PomodoroKind::focus : PomodoroKind::rest;
}

void complete(PomodoroState& state, Date date, Date end) {
    if (state.kind == PomodoroKind::rest) {
        state.session.reset();
        state.kind = PomodoroKind::focus;
        return;
    }
    const bool restAhead = endedKind(state, date, end) == PomodoroKind::focus;
    finishFocus(state, end, true);
    if (restAhead) {
        state.kind = PomodoroKind::rest;
        // Started at `end`, not `date`: noticed 20 s late, a 300 s rest has 280 s left.
        state.session = countdown(minutesToSeconds(state.plannedRestMinutes), end);
    } else {
        state.session.reset();
        state.kind = PomodoroKind::focus;
    }
}

void removeSession(PomodoroState& state) {
    state.session.reset();
    state.focusPeriods.clear();
    state.focusStartedAt.reset();
}

}  // namespace quillon::PomodoroCycle
