/*
 * Checks the parts behind the reminder editor: the draft it opens with, the scale of durations,
 * the texts for times and the month calendar. Times are compared by the minute, so a reminder
 * counts as due from the start of its own minute. The scale maps slider positions from 0 to 4 to a
 * fixed list of minutes and back. Texts and calendar take a time zone, and decide by calendar days
 * in that zone and not by elapsed hours.
 */
#include "reminders/draft/TodoReminderCalendar.h"
#include "reminders/draft/TodoReminderDraft.h"
#include "reminders/draft/TodoReminderDurationScale.h"
#include "reminders/draft/TodoReminderText.h"
#include "tests/reminders/ReminderTestSupport.h"

namespace quillon::test {
namespace {

namespace Scale = TodoReminderDurationScale;

TEST(TodoReminderDraftTest, ADueReminderOpensTheQuickPageForASnooze) {
    // The reminder is still 30 seconds ahead, yet it is due, because both times lie in the minute
    // 10:30.
    const TodoReminderDraft draft(TodoReminder{idOf('a'), utc(10, 30, 40)}, utc(10, 30, 10));
    EXPECT_EQ(draft.purpose(), TodoReminderPurpose::snooze);
    EXPECT_FALSE(draft.showingCalendar);
    EXPECT_TRUE(draft.calendarNeedsQuickDate);
    EXPECT_EQ(draft.customDate, utc(10, 30));
    EXPECT_EQ(draft.minutes(), 10);
}

TEST(TodoReminderDraftTest, AFutureReminderOpensTheCalendarAtItsMinute) {
    // Only one second ahead, but in the next minute, so this one is edited and not snoozed.
    const TodoReminderDraft draft(TodoReminder{idOf('a'), utc(10, 31)}, utc(10, 30, 59));
    EXPECT_EQ(draft.purpose(), TodoReminderPurpose::edit);
    EXPECT_TRUE(draft.showingCalendar);
    EXPECT_FALSE(draft.calendarNeedsQuickDate);
    EXPECT_EQ(draft.customDate, utc(10, 31));
}

TEST(TodoReminderDraftTest, ANewReminderStartsTenMinutesAheadFloored) {
    const TodoReminderDraft draft(std::nullopt, utc(10, 0, 59));
    EXPECT_EQ(draft.purpose(), TodoReminderPurpose::add);
    // 10:00:59 plus ten minutes is 10:10:59, and the seconds are dropped.
    EXPECT_EQ(draft.customDate, utc(10, 10));
    EXPECT_FALSE(draft.showingCalendar);
}

TEST(TodoReminderDraftTest, OnlyADifferentDurationMarksTheCalendarStale) {
    TodoReminderDraft draft(TodoReminder{idOf('a'), utc(11, 0)}, utc(10, 0));
    // Ten minutes is what the draft already holds, so the calendar keeps the reminder's own date.
    draft.setMinutes(10);
    EXPECT_FALSE(draft.calendarNeedsQuickDate);
    draft.setMinutes(15);
    EXPECT_TRUE(draft.calendarNeedsQuickDate);
    draft.calendarNeedsQuickDate = false;
    // NaN equals nothing, not even itself, and so counts as a different duration.
    draft.setMinutes(std::nan(""));
    EXPECT_TRUE(draft.calendarNeedsQuickDate);
}

TEST(TodoReminderDurationScaleTest, OffersEightyDurationsEachOnce) {
    const QList<int>& values = Scale::values();
    // 1 to 15 in steps of 1 gives 15 values, then up to 60 in steps of 5 another 9, up to 360 in
    // steps of 15 another 20, and up to 1440 in steps of 30 another 36. The ends 15, 60 and 360
    // belong to two ranges and must not appear twice.
    ASSERT_EQ(values.size(), 80);
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    EXPECT_EQ(std::adjacent_find(values.begin(), values.end()), values.end());
    EXPECT_EQ(values.count(15), 1);
    EXPECT_EQ(values.count(60), 1);
    EXPECT_EQ(values.count(360), 1);
    EXPECT_EQ(values.first(), 1);
    EXPECT_EQ(values.last(), 1440);
    EXPECT_TRUE(values.contains(20) && values.contains(75) && values.contains(390));
    EXPECT_FALSE(values.contains(16) || values.contains(65) || values.contains(370));
}

TEST(TodoReminderDurationScaleTest, PositionsMapToOfferedMinutes) {
    // Each unit of position covers one range evenly, and the result is rounded to that range's
    // step. Position 1.5 is 15 + 0.5 × 45 = 37.5, which becomes 40; 2.02 is 66, which is nearer to
    // 60 than to 75. Positions beyond the ends are clamped, but infinity gives 1 like NaN, and not
    // 1440.
    const std::vector<std::pair<double, int>> cases{
        {0, 1},    {0.25, 5},   {0.5, 8},     {1, 15}, {1.5, 40},           {2, 60}, {2.5, 210},
        {3, 360},  {3.99, 1440}, {4, 1440},   {-3, 1}, {std::nan(""), 1},   {7, 1440}, {2.02, 60},
        {INFINITY, 1}};
    for (const auto& [position, minutes] : cases) EXPECT_EQ(Scale::minutes(position), minutes) << position;
}

TEST(TodoReminderDurationScaleTest, MinutesMapBackToPositions) {
    EXPECT_DOUBLE_EQ(Scale::position(1), 0);
    EXPECT_NEAR(Scale::position(10), 9.0 / 14.0, 1e-12);
    EXPECT_DOUBLE_EQ(Scale::position(15), 1);
    EXPECT_DOUBLE_EQ(Scale::position(60), 2);
    EXPECT_DOUBLE_EQ(Scale::position(360), 3);
    EXPECT_DOUBLE_EQ(Scale::position(1440), 4);
    EXPECT_DOUBLE_EQ(Scale::position(2000), 4);
    EXPECT_DOUBLE_EQ(Scale::position(0), 0);
    EXPECT_DOUBLE_EQ(Scale::position(-5), 0);
    EXPECT_DOUBLE_EQ(Scale::position(std::nan("")), 0);
    // 16 is not offered but still has an exact place, one forty-fifth of the way from 15 to 60.
    EXPECT_NEAR(Scale::position(16), 1 + 1.0 / 45.0, 1e-12);
    // Every offered value must survive the way to a position and back, or setting the knob would
    // change the duration.
    for (int value : Scale::values()) EXPECT_EQ(Scale::minutes(Scale::position(value)), value) << value;
}

TEST(TodoReminderDurationScaleTest, LabelsReadAsMinutesOrHoursAhead) {
    EXPECT_EQ(Scale::label(10), QStringLiteral("10 分钟后"));
    EXPECT_EQ(Scale::label(59), QStringLiteral("59 分钟后"));
    EXPECT_EQ(Scale::label(60), QStringLiteral("1 小时后"));
    // Fractions of a minute are cut off, not rounded: 60.9 reads like 60.
    EXPECT_EQ(Scale::label(60.9), QStringLiteral("1 小时后"));
    EXPECT_EQ(Scale::label(61), QStringLiteral("1 小时 1 分钟后"));
    EXPECT_EQ(Scale::label(90), QStringLiteral("1 小时 30 分钟后"));
    EXPECT_EQ(Scale::label(1440), QStringLiteral("24 小时后"));
}

class TodoReminderTextTest : public ::testing::Test {
protected:
    const QTimeZone zone{"Asia/Shanghai"};  // UTC+8: 09:05 UTC is 17:05 there
    // Seconds are added afterwards because QTime is given only hour and minute here.
    Date local(int day, int hour, int minute, double second = 0) const {
        return Date::fromDateTime(QDateTime(QDate(2026, 3, day), QTime(hour, minute), zone)).addingSeconds(second);
    }
};

TEST_F(TodoReminderTextTest, TimesAreTwoDigitsOnATwentyFourHourClockInTheZone) {
    EXPECT_EQ(TodoReminderText::time(local(5, 9, 5), zone), QStringLiteral("09:05"));
    EXPECT_EQ(TodoReminderText::time(local(5, 21, 30), zone), QStringLiteral("21:30"));
    EXPECT_EQ(TodoReminderText::time(utc(9, 5), zone), QStringLiteral("17:05"));
}

TEST_F(TodoReminderTextTest, DaysReadTodayTomorrowOrTheDate) {
    const Date now = local(5, 23, 50);
    EXPECT_EQ(TodoReminderText::scheduled(local(5, 9, 5), now, zone), QStringLiteral("今天 09:05"));
    EXPECT_EQ(TodoReminderText::scheduled(local(6, 21, 30), now, zone), QStringLiteral("明天 21:30"));
    // In UTC this is 23:00 on 6 March, the day after now, so counting days in UTC would wrongly
    // read as tomorrow.
    EXPECT_EQ(TodoReminderText::scheduled(local(7, 7, 0), now, zone), QStringLiteral("2026/03/07 07:00"));
    EXPECT_EQ(TodoReminderText::scheduled(local(4, 7, 0), now, zone), QStringLiteral("2026/03/04 07:00"));
}

TEST_F(TodoReminderTextTest, AReminderReadsAsDueDuringItsOwnMinute) {
    const TodoReminder reminder{idOf('a'), local(5, 9, 5, 30)};
    // The reminder is set for 09:05:30 but reads as due from 09:05:00; one second earlier it does
    // not.
    EXPECT_EQ(TodoReminderText::metadata(reminder, local(5, 9, 5), zone), QStringLiteral("已到时间 09:05"));
    EXPECT_EQ(TodoReminderText::metadata(reminder, local(5, 9, 4, 59), zone), QStringLiteral("今天 09:05"));
}

TEST(TodoReminderCalendarTest, RowsOfSevenStartOnMondayAtTheStartOfEachDay) {
    const QTimeZone zone("Europe/Berlin");
    const auto dayIn = [&](int year, int month, int day) {
        // Noon lies well inside the day, so the date is the same whichever way a clock change
        // goes.
        return Date::fromDateTime(QDateTime(QDate(year, month, day), QTime(12, 0), zone));
    };
    // This February starts on a Monday and has 28 days, so four rows hold it without days of other
    // months.
    const QList<Date> february2027 = TodoReminderCalendar::days(dayIn(2027, 2, 14), zone);
    ASSERT_EQ(february2027.size(), 28);
    EXPECT_EQ(february2027.first(), Date::fromDateTime(QDate(2027, 2, 1).startOfDay(zone)));

    const QList<Date> february2026 = TodoReminderCalendar::days(dayIn(2026, 2, 1), zone);
    // 1 February is a Sunday: six days of January come before it, and 6 + 28 = 34 days need five
    // rows.
    ASSERT_EQ(february2026.size(), 35);
    EXPECT_EQ(february2026.first(), Date::fromDateTime(QDate(2026, 1, 26).startOfDay(zone)));

    // March 2026 starts on a Sunday and holds the change to summer time (29 March, 23 hours).
    const QList<Date> march2026 = TodoReminderCalendar::days(dayIn(2026, 3, 31), zone);
    ASSERT_EQ(march2026.size(), 42);
    EXPECT_EQ(march2026.first(), Date::fromDateTime(QDate(2026, 2, 23).startOfDay(zone)));
    EXPECT_EQ(march2026.last(), Date::fromDateTime(QDate(2026, 4, 5).startOfDay(zone)));
    for (qsizetype i = 0; i < march2026.size(); ++i) {
        const QDateTime start = march2026[i].toDateTime().toTimeZone(zone);
        EXPECT_EQ(start.time(), QTime(0, 0)) << i;
        // Adding 24 hours per day would go wrong after 29 March: 30 March would start at 01:00.
        EXPECT_EQ(start.date(), QDate(2026, 2, 23).addDays(i)) << i;
    }
}

}  // namespace
}  // namespace quillon::test
