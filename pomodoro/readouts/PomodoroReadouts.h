#pragma once
// What the menu bar, the panel and the diagnostics read off the Pomodoro
// state: the countdown text, the status item's text, and today's focus time,
// completions and records. Pure: every comparison with the present uses the
// `now` passed in (the store's clock), never the system clock.
#include <QList>
#include <QString>

#include "platform/foundation/Date.h"
#include "pomodoro/model/PomodoroState.h"
#include "pomodoro/readouts/DayCalendar.h"

namespace quillon::PomodoroReadouts {

// "MM:SS" left in the session (rounded up; a paused session shows its frozen time);
// while idle, the selected focus length as "MM:00", following a valid custom value
// while it is being typed.
QString displayTime(const PomodoroState& state, Date now);

// "专注 24:59", "休息 04:10 暂停"; while idle "休息结束" when a completion reminder is
// showing, else empty.
QString menuText(const PomodoroState& state, Date now, bool reminderShowing);

// Seconds of `period` that fall on the day of `now`.
double overlapWithToday(const PomodoroPeriod& period, Date now, const DayCalendar& calendar);

// Focus time run today: every record's periods plus the current focus so far.
double todaySeconds(const PomodoroState& state, Date now, const DayCalendar& calendar);
// Completed focus sessions that ended today.
int todayCompletions(const PomodoroState& state, Date now, const DayCalendar& calendar);
// Records (newest first) that ended today or ran some time today.
QList<PomodoroRecord> todayRecords(const PomodoroState& state, Date now, const DayCalendar& calendar);

}  // namespace quillon::PomodoroReadouts
