/*
 * Derives texts and daily figures from a state without changing it. The daily figures first turn
 * the given moment into one day interval, then test or clip each record against it, so the
 * calendar is consulted once per call. If the calendar cannot place the moment, there is no
 * interval and the figures come out as zero or empty.
 */
#include "pomodoro/readouts/PomodoroReadouts.h"

#include <algorithm>
#include <cmath>

namespace quillon::PomodoroReadouts {

namespace {

// The whole seconds left, rounded up; never negative, and capped so that the
// absurd durations of a damaged file still format.
qint64 remainingSeconds(const ClockSession& session, Date now) {
    // With 1500 seconds planned and 0.4 elapsed, 1499.6 rounds up to 1500, so the countdown opens
    // on 25:00. A missing duration counts as 0.
    const double remaining = std::ceil(session.duration.value_or(0) - session.elapsed(now));
    // Written as a negation so that NaN, which fails every comparison, also gives 0.
    if (!(remaining >= 1)) return 0;
    const double cap = double(ClockSession::kMaxDisplayedSeconds);
    // Compared as doubles before the cast, since converting a value too large for the integer is
    // undefined.
    return remaining < cap ? static_cast<qint64>(remaining) : ClockSession::kMaxDisplayedSeconds;
}

// Whether `moment` lies on the day of `day` (the same test as the calendar's, without
// converting every record's date into the calendar).
bool isOn(const std::optional<DayInterval>& day, Date moment) {
    // The end is exclusive: a moment exactly at midnight belongs to the new day only.
    return day && moment >= day->start && moment < day->end;
}

double overlap(const PomodoroPeriod& period, const std::optional<DayInterval>& day) {
    if (!day) return 0;
    // Later start to earlier end: 23:50 to 00:10 gives 600 seconds to each day. A period outside
    // the day comes out negative and counts as 0.
    const double length = std::min(period.end, day->end).secondsSince(std::max(period.start, day->start));
    return length > 0 ? length : 0;
}

// The closed stretches of the current focus plus the one running now, cut at its
// planned end and at `now`.
QList<PomodoroPeriod> currentFocusPeriods(const PomodoroState& state, Date now) {
    QList<PomodoroPeriod> periods = state.focusPeriods;
    if (state.kind != PomodoroKind::focus || !state.session) return periods;
    const ClockSession& session = *state.session;
    // A paused focus has no open stretch, so its stored periods are returned as they are.
    if (session.phase != ClockPhase::running || !session.runStartedAt) return periods;
    const Date start = *session.runStartedAt;
    // With 1500 seconds planned and 600 used before this run, 900 are left: a run begun at 10:00
    // counts until 10:15 at the latest.
    const double left = std::max(session.duration.value_or(0) - session.elapsedBeforeRun, 0.0);
    const Date end = std::min(start.addingSeconds(left), now);
    // Adds nothing when `now` is not after the start, as when the clock was set back.
    if (end > start) periods.append({start, end});
    return periods;
}

}  // namespace

QString displayTime(const PomodoroState& state, Date now) {
    if (!state.session) {
        qint64 minutes = state.focus.minutes;
        if (state.focus.draft) {
            // A draft that does not parse leaves the stored minutes on show.
            if (const auto typed = PomodoroDuration::parse(*state.focus.draft)) minutes = *typed;
        }
        return QString::asprintf("%02lld:00", static_cast<long long>(minutes));
    }
    const qint64 remaining = remainingSeconds(*state.session, now);
    // Minutes are not wrapped into hours: 6000 seconds read 100:00.
    return QString::asprintf("%02lld:%02lld", static_cast<long long>(remaining / 60), static_cast<long long>(remaining % 60));
}

QString menuText(const PomodoroState& state, Date now, bool reminderShowing) {
    if (!state.session) return reminderShowing ? QStringLiteral("休息结束") : QString();
    QString text = state.kind == PomodoroKind::rest ? QStringLiteral("休息") : QStringLiteral("专注");
    text += QLatin1Char(' ') + displayTime(state, now);
    if (state.session->phase == ClockPhase::paused) text += QStringLiteral(" 暂停");
    return text;
}

double overlapWithToday(const PomodoroPeriod& period, Date now, const DayCalendar& calendar) {
    return overlap(period, calendar.dayInterval(now));
}

double todaySeconds(const PomodoroState& state, Date now, const DayCalendar& calendar) {
    const auto today = calendar.dayInterval(now);
    double total = 0;
    for (const PomodoroRecord& record : state.records) {
        for (const PomodoroPeriod& period : record.periods) total += overlap(period, today);
    }
    for (const PomodoroPeriod& period : currentFocusPeriods(state, now)) total += overlap(period, today);
    return total;
}

int todayCompletions(const PomodoroState& state, Date now, const DayCalendar& calendar) {
    const auto today = calendar.dayInterval(now);
    // Counts by the ending alone, so a session across midnight is one completion for the later day
    // although its seconds are split.
    return int(std::count_if(state.records.begin(), state.records.end(),
                             [&](const PomodoroRecord& record) { return record.completed && isOn(today, record.endedAt); }));
}

QList<PomodoroRecord> todayRecords(const PomodoroState& state, Date now, const DayCalendar& calendar) {
    const auto today = calendar.dayInterval(now);
    QList<PomodoroRecord> result;
    for (const PomodoroRecord& record : state.records) {
        // Both tests are needed: a record may end today with all its running time yesterday, or
        // run today and end after the day is over.
        const bool endedToday = isOn(today, record.endedAt);
        const bool ranToday = std::any_of(record.periods.begin(), record.periods.end(),
                                          [&](const PomodoroPeriod& period) { return overlap(period, today) > 0; });
        if (endedToday || ranToday) result.append(record);
    }
    return result;
}

}  // namespace quillon::PomodoroReadouts
