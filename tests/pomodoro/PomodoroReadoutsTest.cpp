/*
 * Checks the text and daily totals derived from a pomodoro state: the clock face, the menu text,
 * and today's focus seconds, completions and records. The first tests build states by hand and
 * pass in the present moment, so no real clock is involved. The calendar test covers the day
 * boundaries those totals are cut by, and the last two drive a store through simulated time to
 * read the same figures from it. Expected values depend on the fixture's utc(hour, minute, second,
 * day), whose day defaults to 10.
 */
#include "pomodoro/readouts/PomodoroReadouts.h"
#include "tests/pomodoro/PomodoroFixture.h"

using namespace quillon;
using namespace quillon::test;

namespace {

PomodoroState running(PomodoroKind kind, double duration, Date start) {
    PomodoroState state;
    state.kind = kind;
    state.session = countdownSession(duration, ClockPhase::running, start);
    return state;
}

// The start is a plain Date() because a paused session's reading must come from duration and
// elapsed alone.
PomodoroState paused(PomodoroKind kind, double duration, double elapsed) {
    PomodoroState state;
    state.kind = kind;
    state.session = countdownSession(duration, ClockPhase::paused, Date(), elapsed);
    return state;
}

TEST(PomodoroReadoutsTest, IdleShowsTheFocusLengthFollowingAUsableDraft) {
    PomodoroState state;
    state.focus = PomodoroDuration::selecting(25);
    EXPECT_EQ(PomodoroReadouts::displayTime(state, Date()), "25:00");
    // A usable draft overrides the selected 25 minutes before it is committed. The unusable ones
    // below fall back to the selection: 900 is numeric but still refused, and the empty text must
    // not read as zero.
    state.focus.draft = QStringLiteral("90");
    EXPECT_EQ(PomodoroReadouts::displayTime(state, Date()), "90:00");
    for (const char* unusable : {"900", "abc", ""}) {
        state.focus.draft = QString::fromLatin1(unusable);
        EXPECT_EQ(PomodoroReadouts::displayTime(state, Date()), "25:00") << unusable;
    }
    state.focus = PomodoroDuration::selecting(5);
    EXPECT_EQ(PomodoroReadouts::displayTime(state, Date()), "05:00");
    // Minutes are not carried into hours, so eight hours reads 480:00.
    state.focus = PomodoroDuration::selecting(480);
    EXPECT_EQ(PomodoroReadouts::displayTime(state, Date()), "480:00");
    EXPECT_EQ(PomodoroReadouts::menuText(state, Date(), false), "");
    // With no session the flag alone decides between an empty text and the rest-over notice.
    EXPECT_EQ(PomodoroReadouts::menuText(state, Date(), true), "休息结束");
}

TEST(PomodoroReadoutsTest, ARunningCountdownRoundsTheTimeLeftUp) {
    const PomodoroState state = running(PomodoroKind::focus, 1500, utc(10, 0));
    // At 0.4 s in, 1499.6 s remain and round up to 25:00; at 10:24:59.5 the last half second still
    // shows 00:01. The reading is clamped at both ends: past the end it stays 00:00, and a now
    // before the start shows the full length instead of more than 25 minutes.
    const std::vector<std::pair<Date, const char*>> cases{
        {utc(10, 0, 0.4), "25:00"}, {utc(10, 0, 1), "24:59"}, {utc(10, 24, 59.5), "00:01"},
        {utc(10, 23, 59), "01:01"}, {utc(10, 25), "00:00"},   {utc(11, 0), "00:00"},
        {utc(9, 0), "25:00"}};
    for (const auto& [now, expected] : cases) EXPECT_EQ(PomodoroReadouts::displayTime(state, now), expected);
    EXPECT_EQ(PomodoroReadouts::menuText(state, utc(10, 5), false), "专注 20:00");
}

TEST(PomodoroReadoutsTest, APausedSessionShowsItsFrozenTime) {
    // 300 - 50 leaves 250 s, or 04:10. The two calls differ in both now and the reminder flag, and
    // neither may change the text while a session exists.
    const PomodoroState state = paused(PomodoroKind::rest, 300, 50);
    EXPECT_EQ(PomodoroReadouts::menuText(state, utc(10, 0), true), "休息 04:10 暂停");
    EXPECT_EQ(PomodoroReadouts::menuText(state, utc(12, 0), false), "休息 04:10 暂停");
}

TEST(PomodoroReadoutsTest, AbsurdStoredDurationsStillFormat) {
    // 1e300 fits no integer type, so the seconds must be bounded before conversion; only the
    // presence of some text is required. NaN and a missing duration both read as zero.
    PomodoroState state = paused(PomodoroKind::focus, 1e300, 0);
    EXPECT_FALSE(PomodoroReadouts::displayTime(state, Date()).isEmpty());
    state.session->duration = NAN;
    EXPECT_EQ(PomodoroReadouts::displayTime(state, Date()), "00:00");
    state.session->duration.reset();
    EXPECT_EQ(PomodoroReadouts::displayTime(state, Date()), "00:00");
}

TEST(PomodoroReadoutsTest, TodayCountsOnlyTheTimeRunOnTheDayOfNow) {
    // The run spans 23:50 to 00:15. Nine minutes of it fall on day 9 by 23:59, and at 01:00 only
    // the 15 minutes from midnight to the planned end count.
    PomodoroState state = running(PomodoroKind::focus, 1500, utc(23, 50, 0, 9));
    const DayCalendar& calendar = utcCalendar();
    EXPECT_EQ(PomodoroReadouts::todaySeconds(state, utc(23, 59, 0, 9), calendar), 540);
    EXPECT_EQ(PomodoroReadouts::todaySeconds(state, utc(0, 5, 0, 10), calendar), 300) << "only the part after midnight";
    EXPECT_EQ(PomodoroReadouts::todaySeconds(state, utc(1, 0, 0, 10), calendar), 900) << "cut at the planned end";

    // Earlier periods of the current focus, its present run and the finished records are summed,
    // each cut to day 10. The periods give 0 + 300, the record 1800, and the run from 00:10 its
    // full 1500; the record from day 9 adds nothing.
    state.focusPeriods = {{utc(23, 0, 0, 9), utc(23, 10, 0, 9)}, {utc(23, 55, 0, 9), utc(0, 5, 0, 10)}};
    state.session->runStartedAt = utc(0, 10, 0, 10);
    state.records = {focusRecord(false, utc(8, 0, 0, 10), {{utc(7, 0, 0, 10), utc(7, 30, 0, 10)}}),
                     focusRecord(true, utc(22, 0, 0, 9), {{utc(21, 0, 0, 9), utc(22, 0, 0, 9)}})};
    EXPECT_EQ(PomodoroReadouts::todaySeconds(state, utc(9, 0, 0, 10), calendar), 300 + 1800 + 1500);

    const PomodoroState resting = running(PomodoroKind::rest, 300, utc(8, 58, 0, 10));
    EXPECT_EQ(PomodoroReadouts::todaySeconds(resting, utc(9, 0, 0, 10), calendar), 0) << "a rest is not focus time";
}

TEST(PomodoroReadoutsTest, TodaysRecordsAreThoseThatEndedOrRanToday) {
    PomodoroState state;
    const PomodoroRecord acrossMidnight = focusRecord(true, utc(0, 15, 0, 10), {{utc(23, 50, 0, 9), utc(0, 15, 0, 10)}});
    const PomodoroRecord stoppedToday = focusRecord(false, utc(9, 0, 0, 10), {{utc(8, 50, 0, 10), utc(9, 0, 0, 10)}});
    const PomodoroRecord yesterday = focusRecord(true, utc(22, 0, 0, 9), {{utc(21, 35, 0, 9), utc(22, 0, 0, 9)}});
    const PomodoroRecord endsTodayWithoutPeriods = focusRecord(false, utc(6, 0, 0, 10), {});
    const PomodoroRecord tomorrow = focusRecord(true, utc(0, 30, 0, 11), {{utc(0, 5, 0, 11), utc(0, 30, 0, 11)}});
    // The result keeps this order and drops tomorrow and yesterday. A record without periods
    // qualifies by its end alone.
    state.records = {tomorrow, stoppedToday, endsTodayWithoutPeriods, acrossMidnight, yesterday};

    const Date now = utc(12, 0, 0, 10);
    EXPECT_EQ(PomodoroReadouts::todayRecords(state, now, utcCalendar()),
              (QList<PomodoroRecord>{stoppedToday, endsTodayWithoutPeriods, acrossMidnight}));
    EXPECT_EQ(PomodoroReadouts::todayCompletions(state, now, utcCalendar()), 1);
    // 600 s from the stopped record plus the 900 s of the other that lie after midnight, not its
    // full 1500.
    EXPECT_EQ(PomodoroReadouts::todaySeconds(state, now, utcCalendar()), 600 + 900);

    // Ending exactly at midnight belongs to the new day, yet none of the hour ran in it, so the
    // record is listed with zero seconds.
    const PomodoroRecord ranYesterdayEndedToday = focusRecord(false, utc(0, 0, 0, 10), {{utc(23, 0, 0, 9), utc(0, 0, 0, 10)}});
    state.records = {ranYesterdayEndedToday};
    EXPECT_EQ(PomodoroReadouts::todayRecords(state, now, utcCalendar()).size(), 1) << "it ended on today's first moment";
    EXPECT_EQ(PomodoroReadouts::todaySeconds(state, now, utcCalendar()), 0);
}

TEST(DayCalendarTest, DaysFollowTheZoneIncludingDaylightSavingChanges) {
    const QTimeZone berlin("Europe/Berlin");
    if (!berlin.isValid()) GTEST_SKIP() << "no time-zone data";
    const DayCalendar calendar(berlin);
    // 2026-03-29: clocks go from 02:00 to 03:00, so the day has 23 hours.
    const Date noon = Date::fromDateTime(QDateTime(QDate(2026, 3, 29), QTime(12, 0), berlin));
    const auto day = calendar.dayInterval(noon);
    ASSERT_TRUE(day);
    EXPECT_EQ(day->end.secondsSince(day->start), 23 * 3600);
    EXPECT_EQ(day->start, Date::fromDateTime(QDateTime(QDate(2026, 3, 29), QTime(0, 0), berlin)));
    EXPECT_TRUE(calendar.isSameDay(day->start, noon));
    // A day includes its start and excludes its end, so neighbouring days never share a moment.
    EXPECT_FALSE(calendar.isSameDay(day->end, noon));
    EXPECT_FALSE(calendar.isSameDay(day->start.addingSeconds(-0.001), noon));

    const QTimeZone havana("America/Havana");
    if (havana.isValid()) {
        // Cuba moves its clocks at midnight: 2026-03-08 starts at 01:00.
        const DayCalendar cuban(havana);
        const Date morning = Date::fromDateTime(QDateTime(QDate(2026, 3, 8), QTime(9, 0), havana));
        const auto gapDay = cuban.dayInterval(morning);
        ASSERT_TRUE(gapDay);
        EXPECT_EQ(gapDay->start.toDateTime().toTimeZone(havana).time(), QTime(1, 0));
    }
    // Non-finite dates belong to no day: the interval is empty and the comparison is false.
    EXPECT_FALSE(calendar.dayInterval(Date(NAN)));
    EXPECT_FALSE(calendar.isSameDay(Date(INFINITY), noon));
}

class PomodoroStoreReadoutsTest : public PomodoroStoreFixture {
protected:
    // Built after the base fixture and destroyed before it, so the store never outlives the
    // fixture members it may use.
    std::unique_ptr<PomodoroStore> store = makeStore();
};

TEST_F(PomodoroStoreReadoutsTest, AFocusAcrossMidnightCountsForTheNewDay) {
    time.setNow(utc(23, 50, 0, 9));
    store->select(25, PomodoroKind::focus);
    ASSERT_TRUE(store->startFocus(utc(23, 50, 0, 9)));
    advanceTo(utc(23, 59, 0, 9));
    EXPECT_EQ(store->todaySeconds(utcCalendar()), 540);
    EXPECT_EQ(store->menuText(), "专注 16:00");
    advanceTo(utc(0, 5, 0, 10));
    EXPECT_EQ(store->todaySeconds(utcCalendar()), 300);
    // The focus ends here: it becomes a record and a five-minute rest starts without another call.
    advanceTo(utc(0, 15, 0, 10));
    EXPECT_EQ(store->todayCompletions(utcCalendar()), 1);
    EXPECT_EQ(store->todayRecords(utcCalendar()).size(), 1);
    EXPECT_EQ(store->todaySeconds(utcCalendar()), 900);
    EXPECT_EQ(store->menuText(), "休息 05:00");

    advanceTo(utc(0, 20, 0, 10));
    // The notice stays after the rest until it is cleared; only then is the menu text empty.
    EXPECT_EQ(store->menuText(), "休息结束");
    store->clearCompletionReminder();
    EXPECT_EQ(store->menuText(), "");
    EXPECT_EQ(store->displayTime(), "25:00");
}

// With nothing running the store's tick rests, and its clock with it; the day's figures
// are still read against the present: a day later yesterday's focus is not today's.
TEST_F(PomodoroStoreReadoutsTest, TodaysFiguresFollowThePresentWhileTheTickRests) {
    store->select(15, PomodoroKind::focus);
    store->select(5, PomodoroKind::rest);
    ASSERT_TRUE(store->startFocus(time.now()));
    advanceTo(utc(10, 25, 5));  // the focus and its rest are over, and the last notice gone
    // These two conditions are the premise: with a live session or tick, the figures below would
    // not show that reads follow the present by themselves.
    ASSERT_FALSE(store->state().session);
    ASSERT_FALSE(store->isTicking());
    EXPECT_EQ(store->todayCompletions(utcCalendar()), 1);
    EXPECT_EQ(store->todaySeconds(utcCalendar()), 900);
    EXPECT_EQ(store->todayRecords(utcCalendar()).size(), 1);

    advanceTo(utc(10, 25, 5, 11));  // 24 idle hours: no tick on the way
    ASSERT_FALSE(store->isTicking());
    EXPECT_EQ(store->todayCompletions(utcCalendar()), 0);
    EXPECT_EQ(store->todaySeconds(utcCalendar()), 0);
    EXPECT_TRUE(store->todayRecords(utcCalendar()).isEmpty());
}

}  // namespace
