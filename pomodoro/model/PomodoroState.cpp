/*
 * Checks a whole Pomodoro state and throws PreferencesFailure if any rule is broken. validate asks
 * isValid, which stops at the first failure and changes nothing in the state.
 */
#include "pomodoro/model/PomodoroState.h"

#include <QSet>
#include <cmath>

#include "core/errors/PreferencesFailure.h"

namespace quillon {

namespace {

bool isFinite(Date date) { return std::isfinite(date.seconds); }

bool isSanePeriod(const PomodoroPeriod& period) {
    // A period of zero length passes; only one that runs backwards or has a non-finite end fails.
    return isFinite(period.start) && isFinite(period.end) && period.end >= period.start;
}

bool isSaneDuration(const PomodoroDuration& duration) {
    // The custom value is checked even while a preset is selected, since it is kept for later use.
    return PomodoroDuration::isInRange(duration.minutes) &&
           (!duration.customMinutes || PomodoroDuration::isInRange(*duration.customMinutes));
}

bool isSaneSession(const ClockSession& session) {
    if (session.mode != ClockMode::countdown) return false;
    if (!session.duration) return false;
    const double duration = *session.duration;
    if (!std::isfinite(duration) || duration < PomodoroState::kMinimumSessionSeconds ||
        duration > PomodoroState::kMaximumSessionSeconds) {
        return false;
    }
    const double elapsed = session.elapsedBeforeRun;
    // Elapsed time may equal the duration: 1500 of 1500 seconds is a countdown that has just run
    // out.
    if (!std::isfinite(elapsed) || elapsed < 0 || elapsed > duration) return false;
    if (session.runStartedAt && !isFinite(*session.runStartedAt)) return false;
    // Only a running session must have a run start; in other phases it may be absent.
    if (session.phase == ClockPhase::running && !session.runStartedAt) return false;
    return true;
}

bool isValid(const PomodoroState& state) {
    if (!isSaneDuration(state.focus) || !isSaneDuration(state.rest)) return false;
    if (!PomodoroDuration::isInRange(state.plannedFocusMinutes) || !PomodoroDuration::isInRange(state.plannedRestMinutes)) {
        return false;
    }
    for (const PomodoroPeriod& period : state.focusPeriods) {
        if (!isSanePeriod(period)) return false;
    }
    if (state.focusStartedAt && !isFinite(*state.focusStartedAt)) return false;
    // Record ids must be unique across the history. The set finds a repeat without comparing every
    // pair of records.
    QSet<QUuid> ids;
    for (const PomodoroRecord& record : state.records) {
        if (ids.contains(record.id)) return false;
        ids.insert(record.id);
        if (!isFinite(record.startedAt) || !isFinite(record.endedAt) || record.endedAt < record.startedAt) return false;
        for (const PomodoroPeriod& period : record.periods) {
            if (!isSanePeriod(period)) return false;
        }
    }
    return !state.session || isSaneSession(*state.session);
}

}  // namespace

void PomodoroState::validate() const {
    if (!isValid(*this)) throw PreferencesFailure::invalid();
}

}  // namespace quillon
