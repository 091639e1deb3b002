// The reminder editor's state: which page and moment it starts with, how the pages
// hand the moment to each other, the month grid's limits, and saving and removing
// through the to-do store with every refusal left on the error line.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdlib>

#include "ReminderEditorFixture.h"
#include "reminders/editor/TodoReminderDayTime.h"
#include "reminders/editor/TodoReminderEditorModel.h"

using namespace quillon;
using namespace quillon::test;

namespace {

class EditorModelTest : public ReminderEditorTest {
protected:
    TodoReminderEditorModel open(const QUuid& id) { return TodoReminderEditorModel(item(id), store->clock().now(), shanghai()); }
};

TEST_F(EditorModelTest, TheQuickPageSavesNowPlusTheDurationFlooredToTheMinute) {
    const QUuid id = add(QStringLiteral("Call"));
    TodoReminderEditorModel model = open(id);
    EXPECT_EQ(model.title(), QStringLiteral("添加提醒"));
    EXPECT_EQ(model.saveTitle(), QStringLiteral("添加提醒"));
    EXPECT_FALSE(model.offersRemoval());
    EXPECT_EQ(model.durationText(), QStringLiteral("10 分钟后"));

    ASSERT_TRUE(model.save(*store, time.now()));  // 09:00:30 + 10 minutes
    ASSERT_TRUE(storedReminder(id));
    EXPECT_EQ(storedReminder(id)->date, at(2026, 12, 15, 9, 10));
    EXPECT_FALSE(model.saving());
    EXPECT_FALSE(model.error());
}

TEST_F(EditorModelTest, ThePreviewFollowsTheClockIntoTomorrow) {
    advanceTo(at(2026, 12, 15, 23, 55, 20));
    TodoReminderEditorModel model = open(add(QStringLiteral("Late")));
    EXPECT_EQ(model.preview(store->clock().now()), QStringLiteral("明天 00:05 提醒"));
    model.setMinutes(1);
    EXPECT_EQ(model.preview(store->clock().now()), QStringLiteral("今天 23:56 提醒"));
}

TEST_F(EditorModelTest, ADueReminderSnoozesFromTheQuickPageAndTheCalendarStartsAtNowPlusTheDuration) {
    const QUuid id = add(QStringLiteral("Due"), at(2026, 12, 15, 9, 5));
    advanceTo(at(2026, 12, 15, 9, 30, 10));
    TodoReminderEditorModel model = open(id);
    EXPECT_EQ(model.title(), QStringLiteral("稍后提醒"));
    EXPECT_EQ(model.saveTitle(), QStringLiteral("延后提醒"));
    EXPECT_TRUE(model.offersRemoval());
    EXPECT_FALSE(model.draft().showingCalendar);

    model.openCalendar(store->clock().now());
    EXPECT_TRUE(model.draft().showingCalendar);
    EXPECT_EQ(model.draft().customDate, at(2026, 12, 15, 9, 40));
    EXPECT_EQ(model.month(), model.draft().customDate);
}

TEST_F(EditorModelTest, TheCalendarKeepsItsDateUntilTheSliderMoves) {
    TodoReminderEditorModel model = open(add(QStringLiteral("Plan")));
    model.openCalendar(store->clock().now());
    model.chooseDay(at(2026, 12, 20, 0, 0));
    model.backToQuickPage();
    model.setMinutes(10);  // the same duration: nothing moved
    model.openCalendar(store->clock().now());
    EXPECT_EQ(model.draft().customDate, at(2026, 12, 20, 9, 10));

    model.backToQuickPage();
    model.setMinutes(60);
    advanceTo(at(2026, 12, 15, 9, 2, 40));
    model.openCalendar(store->clock().now());
    EXPECT_EQ(model.draft().customDate, at(2026, 12, 15, 10, 2));
}

TEST_F(EditorModelTest, AReminderAheadOpensOnTheCalendarAndSavesItsChosenMinute) {
    const QUuid id = add(QStringLiteral("Ahead"), at(2026, 12, 18, 14, 30));
    TodoReminderEditorModel model = open(id);
    EXPECT_EQ(model.title(), QStringLiteral("编辑提醒"));
    EXPECT_EQ(model.saveTitle(), QStringLiteral("保存"));
    ASSERT_TRUE(model.draft().showingCalendar);
    EXPECT_EQ(model.monthTitle(), QStringLiteral("2026年12月"));

    model.chooseDay(at(2026, 12, 20, 0, 0));
    EXPECT_EQ(model.draft().customDate, at(2026, 12, 20, 14, 30));
    model.setTimeOfDay(9, 5);
    EXPECT_EQ(model.draft().customDate, at(2026, 12, 20, 9, 5));
    ASSERT_TRUE(model.save(*store, time.now()));
    EXPECT_EQ(storedReminder(id)->date, at(2026, 12, 20, 9, 5));
}

TEST_F(EditorModelTest, ChoosingADayDropsTheSecondsOfTheChosenMoment) {
    TodoReminderEditorModel model = open(add(QStringLiteral("Seconds")));
    model.openCalendar(store->clock().now());
    model.setTimeOfDay(14, 30);
    model.chooseDay(at(2026, 12, 20, 0, 0));
    EXPECT_EQ(local(model.draft().customDate).time(), QTime(14, 30, 0));
    EXPECT_EQ(local(model.draft().customDate).date(), QDate(2026, 12, 20));
}

TEST_F(EditorModelTest, AMomentThatHasComeIsRefusedUntilALaterOneIsChosen) {
    TodoReminderEditorModel model = open(add(QStringLiteral("Today")));
    model.openCalendar(store->clock().now());  // today 09:10
    EXPECT_FALSE(model.invalidTime(store->clock().now()));
    advanceTo(at(2026, 12, 15, 9, 10));
    EXPECT_TRUE(model.invalidTime(store->clock().now()));
    EXPECT_FALSE(model.canSave(store->clock().now()));
    EXPECT_EQ(model.errorLine(store->clock().now()), QStringLiteral("请选择晚于当前的时间"));

    model.setTimeOfDay(9, 11);
    EXPECT_FALSE(model.errorLine(store->clock().now()));
    EXPECT_TRUE(model.canSave(store->clock().now()));
    model.backToQuickPage();
    model.setTimeOfDay(8, 0);  // the quick page never shows the hint
    EXPECT_FALSE(model.invalidTime(store->clock().now()));
}

TEST_F(EditorModelTest, AReminderChangedElsewhereIsNotOverwritten) {
    const QUuid id = add(QStringLiteral("Raced"), at(2026, 12, 15, 9, 5));
    advanceTo(at(2026, 12, 15, 9, 6));
    TodoReminderEditorModel model = open(id);
    // The notification's snooze answer moves the reminder while the editor is open.
    ASSERT_TRUE(store->handleReminderAction(id, item(id).reminder->revision, true, time.now()));
    const std::optional<TodoReminder> snoozed = item(id).reminder;

    EXPECT_FALSE(model.save(*store, time.now()));
    EXPECT_EQ(model.error(), QStringLiteral("待办或提醒已更改，请关闭后重试"));
    EXPECT_EQ(storedReminder(id), snoozed);
    EXPECT_FALSE(model.saving());

    // The same for a to-do that is gone.
    const QUuid gone = add(QStringLiteral("Gone"));
    TodoReminderEditorModel goneModel = open(gone);
    store->deleteItem(item(gone));
    EXPECT_FALSE(goneModel.save(*store, time.now()));
    EXPECT_EQ(goneModel.error(), QStringLiteral("待办或提醒已更改，请关闭后重试"));
}

TEST_F(EditorModelTest, TheStoresRefusalIsShownAndClearedByTheNextChange) {
    const QUuid id = add(QStringLiteral("Late"));
    TodoReminderEditorModel model = open(id);
    model.openCalendar(store->clock().now());
    // The system's clock has passed the chosen minute, the store's clock not yet.
    time.advance(15 * 60);
    EXPECT_FALSE(model.save(*store, time.now()));
    EXPECT_EQ(model.error(), QStringLiteral("请选择晚于当前的时间"));
    EXPECT_FALSE(storedReminder(id));

    model.setTimeOfDay(23, 0);
    EXPECT_FALSE(model.error());
}

// A save that fails in the storage shows the storage's error, not the text an earlier
// refusal left in the store.
TEST_F(EditorModelTest, AFailedSaveShowsTheStoragesErrorNotAnOlderReminderText) {
    const QUuid id = add(QStringLiteral("Late"));
    TodoReminderEditorModel model = open(id);
    model.openCalendar(store->clock().now());
    time.advance(15 * 60);
    ASSERT_FALSE(model.save(*store, time.now()));
    ASSERT_EQ(store->reminderError(), QStringLiteral("请选择晚于当前的时间"));

    // Another program holds the database: the next write fails.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(database.toUtf8().constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    model.setTimeOfDay(23, 0);
    EXPECT_FALSE(model.save(*store, time.now()));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    ASSERT_TRUE(store->storageError().has_value());
    EXPECT_EQ(model.error(), store->storageError());
    EXPECT_FALSE(storedReminder(id));
}

TEST_F(EditorModelTest, RemovingTheReminderAndRemovingFromAVanishedTodo) {
    const QUuid id = add(QStringLiteral("Remove"), at(2026, 12, 18, 8, 0));
    TodoReminderEditorModel model = open(id);
    ASSERT_TRUE(model.remove(*store));
    EXPECT_FALSE(storedReminder(id));

    store->deleteItem(item(id));
    EXPECT_FALSE(model.remove(*store));
    EXPECT_EQ(model.error(), QStringLiteral("这条待办已不存在"));
}

TEST_F(EditorModelTest, TheMonthsBeforeTheCurrentOneCannotBeShown) {
    TodoReminderEditorModel model = open(add(QStringLiteral("Months")));
    model.openCalendar(store->clock().now());
    const Date now = store->clock().now();
    EXPECT_FALSE(model.canShowPreviousMonth(now));
    model.showMonth(1);
    EXPECT_EQ(model.monthTitle(), QStringLiteral("2027年1月"));
    EXPECT_TRUE(model.canShowPreviousMonth(now));
    model.showMonth(-1);
    EXPECT_FALSE(model.canShowPreviousMonth(now));
}

TEST_F(EditorModelTest, MonthStepsFromTheEndOfAMonthFollowTheMonths) {
    advanceTo(at(2027, 1, 31, 8, 0));
    TodoReminderEditorModel model = open(add(QStringLiteral("January")));
    model.openCalendar(store->clock().now());
    EXPECT_EQ(model.monthTitle(), QStringLiteral("2027年1月"));
    model.showMonth(1);
    EXPECT_EQ(model.monthTitle(), QStringLiteral("2027年2月"));
    EXPECT_EQ(model.days().size(), 28);  // February 2027 starts on a Monday
    model.showMonth(1);
    EXPECT_EQ(model.monthTitle(), QStringLiteral("2027年3月"));
}

TEST_F(EditorModelTest, DaysOfOtherMonthsAndPastDaysCannotBeChosen) {
    TodoReminderEditorModel model = open(add(QStringLiteral("Grid")));
    model.openCalendar(store->clock().now());
    const Date now = store->clock().now();
    const QList<Date> days = model.days();
    ASSERT_EQ(days.size(), 35);  // December 2026 starts on a Tuesday
    EXPECT_FALSE(model.isChoosable(days.first(), now));  // 30 November
    EXPECT_FALSE(model.isChoosable(at(2026, 12, 14, 0, 0), now));
    EXPECT_TRUE(model.isChoosable(at(2026, 12, 15, 0, 0), now));
    EXPECT_TRUE(model.isToday(at(2026, 12, 15, 0, 0), now));
    EXPECT_TRUE(model.isSelected(at(2026, 12, 15, 0, 0)));
    EXPECT_FALSE(model.isChoosable(days.last(), now));  // 3 January
}

// Zones written out as rules of their own, so that what a day holds never changes with
// the system's zone data: the rules of Berlin, New York, Santiago, Havana (before 2026),
// Cairo and Lord Howe Island as they stand in that data today.
constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";
constexpr const char* kEasternUs = "EST5EDT,M3.2.0,M11.1.0";
// Summer time from the first Saturday of September at 24:00: the Sunday starts at 01:00.
constexpr const char* kSouthAtMidnight = "<-04>4<-03>,M9.1.6/24,M4.1.6/24";
// Summer time from the second Sunday of March at 00:00.
constexpr const char* kNorthAtMidnight = "CST5CDT,M3.2.0/0,M11.1.0/1";
// Summer time from the last Friday of April at 00:00.
constexpr const char* kFridayAtMidnight = "EET-2EEST,M4.5.5/0,M10.5.4/24";
// Clocks that move by half an hour: 02:00 becomes 02:30 in October, 02:00 becomes 01:30 in April.
constexpr const char* kHalfHour = "<+1030>-10:30<+11>-11,M10.1.0,M4.1.0";

::testing::AssertionResult knowsRule(const char* rule) {
    if (QTimeZone(QByteArray(rule)).isValid()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "Qt does not read the zone rule " << rule;
}

std::string placedUtc(const QTimeZone& zone, QDate day, int hour, int minute) {
    const Date noon = Date::fromDateTime(QDateTime(day, QTime(12, 0), zone));
    const std::optional<Date> placed = TodoReminderDayTime::onDay(noon, {hour, minute}, zone);
    if (!placed) return "nothing";
    return placed->toDateTime().toUTC().toString(Qt::ISODate).toStdString();
}

TEST(ReminderDayTime, ATimeOfDayLandsOnItsFirstOccurrenceOrJustAfterAGap) {
    struct Case {
        const char* zone;
        QDate day;
        int hour, minute;
        const char* expectedUtc;
        const char* why;
    };
    const Case cases[] = {
        {kCentralEurope, QDate(2026, 10, 25), 2, 30, "2026-10-25T00:30:00Z", "repeated hour: the first 02:30 (CEST)"},
        {kCentralEurope, QDate(2026, 10, 25), 2, 0, "2026-10-25T00:00:00Z", "start of the repeated hour"},
        {kCentralEurope, QDate(2026, 10, 25), 3, 0, "2026-10-25T02:00:00Z", "just after the repeated hour"},
        {kCentralEurope, QDate(2026, 3, 29), 2, 30, "2026-03-29T01:00:00Z", "gap: the jump to 03:00 CEST"},
        {kCentralEurope, QDate(2026, 3, 29), 14, 30, "2026-03-29T12:30:00Z", "gap day, after the jump"},
        {kCentralEurope, QDate(2026, 10, 26), 2, 30, "2026-10-26T01:30:00Z", "ordinary day"},
        {kEasternUs, QDate(2026, 11, 1), 1, 30, "2026-11-01T05:30:00Z", "repeated hour: the first 01:30 (EDT)"},
        {kEasternUs, QDate(2026, 11, 1), 9, 0, "2026-11-01T14:00:00Z", "after the repeated hour (EST)"},
        // Clocks that jump forward at midnight: the day itself begins after the gap.
        {kSouthAtMidnight, QDate(2026, 9, 6), 0, 30, "2026-09-06T04:00:00Z", "gap at midnight: the jump to 01:00 -03"},
        {kSouthAtMidnight, QDate(2026, 9, 6), 0, 0, "2026-09-06T04:00:00Z", "midnight itself is in the gap"},
        {kSouthAtMidnight, QDate(2026, 9, 6), 1, 0, "2026-09-06T04:00:00Z", "the first moment after the gap"},
        {kSouthAtMidnight, QDate(2026, 9, 6), 14, 30, "2026-09-06T17:30:00Z", "gap day, after the jump"},
        {kNorthAtMidnight, QDate(2027, 3, 14), 0, 30, "2027-03-14T05:00:00Z", "gap at midnight: the jump to 01:00 CDT"},
        {kFridayAtMidnight, QDate(2027, 4, 30), 0, 30, "2027-04-29T22:00:00Z", "gap at midnight: the jump to 01:00 EEST"},
        {kHalfHour, QDate(2026, 10, 4), 2, 15, "2026-10-03T15:30:00Z", "half-hour gap: the jump to 02:30 +11"},
        {kHalfHour, QDate(2026, 10, 4), 2, 30, "2026-10-03T15:30:00Z", "the first moment after the half-hour gap"},
        {kHalfHour, QDate(2026, 4, 5), 1, 45, "2026-04-04T14:45:00Z", "repeated half hour: the first 01:45 (+11)"},
        {kHalfHour, QDate(2026, 4, 5), 2, 0, "2026-04-04T15:30:00Z", "just after the repeated half hour (+10:30)"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(knowsRule(c.zone));
        EXPECT_EQ(placedUtc(QTimeZone(QByteArray(c.zone)), c.day, c.hour, c.minute), c.expectedUtc) << c.zone << ": " << c.why;
    }
}

// Real zones follow the zone data the system has, whatever its release: around every
// change of their clocks in the years ahead, a time in the gap lands on the jump, the
// repeated time on its first occurrence, and the times beside them where they are.
TEST(ReminderDayTime, EveryGapAndRepeatOfTheInstalledZoneDataIsPlacedAsItsTransitionSays) {
    const QDateTime from(QDate(2026, 1, 1), QTime(0, 0), QTimeZone::utc());
    const QDateTime to(QDate(2031, 1, 1), QTime(0, 0), QTimeZone::utc());
    int gaps = 0;
    int repeats = 0;
    for (const char* name : {"America/Santiago", "America/Havana", "Africa/Cairo", "Europe/Berlin", "America/New_York",
                             "Australia/Lord_Howe", kHalfHour, kNorthAtMidnight}) {
        const QTimeZone zone{QByteArray(name)};
        ASSERT_TRUE(zone.isValid()) << name << " (the tzdata package, in scripts/packages.txt)";
        for (const QTimeZone::OffsetData& transition : zone.transitions(from, to)) {
            const QDateTime at = transition.atUtc.toUTC();
            const int before = zone.offsetFromUtc(at.addSecs(-1));
            const int after = transition.offsetFromUtc;
            if (before == after) continue;
            // A local reading and where it must land, as UTC readings.
            const auto expect = [&](const QDateTime& wall, const QDateTime& expected, const char* what) {
                EXPECT_EQ(placedUtc(zone, wall.date(), wall.time().hour(), wall.time().minute()),
                          expected.toString(Qt::ISODate).toStdString())
                    << name << " around " << at.toString(Qt::ISODate).toStdString() << ": " << what;
            };
            const int shift = std::abs(after - before);
            if (after > before) {
                ++gaps;
                const QDateTime gapStart = at.addSecs(before);
                expect(gapStart.addSecs(-60), at.addSecs(-60), "the minute before the gap");
                expect(gapStart, at, "the start of the gap");
                expect(gapStart.addSecs(shift / 120 * 60), at, "inside the gap");
                expect(gapStart.addSecs(shift), at, "the first moment after the gap");
            } else {
                ++repeats;
                const QDateTime repeatStart = at.addSecs(after);
                expect(repeatStart, repeatStart.addSecs(-before), "the start of the repeated time, first");
                expect(repeatStart.addSecs(shift / 120 * 60), repeatStart.addSecs(shift / 120 * 60 - before),
                       "inside the repeated time, first");
                expect(repeatStart.addSecs(shift), repeatStart.addSecs(shift - after), "just after the repeated time");
            }
        }
    }
    // The rules written out above change their clocks twice a year.
    EXPECT_GE(gaps, 10);
    EXPECT_GE(repeats, 10);
}

}  // namespace
