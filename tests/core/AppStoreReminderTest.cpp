/*
 * Covers the life of a reminder: rounding its date to the minute, setting, moving, snoozing and
 * removing it, answering its notification, and listing the ones that are due. Each successful
 * setting gives the reminder a new revision, and an answer counts only if it carries the current
 * one. Most calls are given their time as an argument, and tick() moves the store's clock for the
 * list of due reminders. The highlight after viewing runs on the test clock instead, which
 * time.advance() moves on.
 */
#include <gtest/gtest.h>

#include "core/store/ReminderDates.h"
#include "tests/core/StoreFixture.h"

using namespace quillon;
using namespace quillon::test;

namespace {

TodoSnapshot threeOpen() {
    TodoSnapshot snapshot;
    snapshot.active = items("ABC");
    snapshot.selectedID = idOf('A');
    snapshot.menuBarEntry = false;
    return snapshot;
}

// Opens a store with three to-dos and no reminders, and clears the load record so that an empty
// newEntries() means the tested call logged nothing.
class ReminderTest : public StoreTest {
protected:
    // Counts the calls announcing a saved reminder; removing one must not raise it.
    int savedCallbacks = 0;

    void SetUp() override {
        seed(threeOpen());
        open();
        // The callback belongs to this store. A test that seeds and opens again would have to
        // register it anew before relying on savedCallbacks.
        store->setReminderDidSave([this] { ++savedCallbacks; });
        newEntries();
    }
    const TodoItem& openItem(char name) const { return store->snapshot().active[store->snapshot().activeIndex(idOf(name))]; }
    // Returns a copy, so a test can compare it after the store has changed.
    std::optional<TodoReminder> reminderOf(char name) const { return openItem(name).reminder; }
};

}  // namespace

// Seconds are cut off, never rounded up: 59.9 s past 10:31 is still 10:31, and a whole minute
// stays as it is.
TEST(ReminderDates, FloorToTheStartOfTheMinute) {
    const struct {
        Date in, out;
    } cases[] = {
        {localDate(10, 31, 59.9), localDate(10, 31)},
        {localDate(10, 31), localDate(10, 31)},
        {localDate(10, 31, 0.001), localDate(10, 31)},
        {Date::fromUnix(-30), Date::fromUnix(-60)},  // before 1970 it still floors down
    };
    for (const auto& c : cases) EXPECT_EQ(floorToMinute(c.in), c.out) << c.in.seconds;
}

// The chosen date is cut to its minute first and compared with now afterwards. 10:30:50 lies after
// 10:30:20, but it becomes 10:30:00 and is refused.
TEST_F(ReminderTest, DatesAreWholeMinutesLaterThanNow) {
    const Date now = localDate(10, 30, 20);
    EXPECT_FALSE(store->setReminder(idOf('A'), localDate(10, 30, 50), now)) << "floors to 10:30, not later than now";
    EXPECT_EQ(store->reminderError(), QStringLiteral("请选择晚于当前的时间"));
    EXPECT_EQ(reminderOf('A'), std::nullopt);
    EXPECT_TRUE(newEntries().empty()) << "refused before the gate";
    EXPECT_EQ(savedCallbacks, 0);

    // An unknown to-do returns false without setting an error, so the text checked below is left
    // over from the call before. The caller cannot learn the reason from reminderError() here.
    EXPECT_FALSE(store->setReminder(idOf('Q'), localDate(11, 0), now)) << "unknown to-do";
    EXPECT_EQ(store->reminderError(), QStringLiteral("请选择晚于当前的时间")) << "left as it was";
    EXPECT_TRUE(newEntries().empty());

    // Becomes 10:31:00, which is still 40 s after now. The success also clears the earlier error.
    EXPECT_TRUE(store->setReminder(idOf('A'), localDate(10, 31, 59), now));
    EXPECT_EQ(reminderOf('A')->date, localDate(10, 31));
    EXPECT_EQ(store->reminderError(), std::nullopt);
    EXPECT_EQ(savedCallbacks, 1);
}

TEST_F(ReminderTest, EachSettingGetsANewRevisionAndTheMatchingToast) {
    struct Step {
        const char* name;
        Date date, now;
        QString detail;
    };
    // The message depends on the old reminder at the moment of the call: none means added, one
    // still ahead means updated, one already due means postponed. In the last step the old date is
    // 11:30 and now is 11:30:10, so it counts as postponed.
    const Step steps[] = {
        {"first reminder", localDate(11, 0), localDate(10, 0), QStringLiteral("已添加提醒")},
        {"moved while still ahead", localDate(11, 30), localDate(10, 5), QStringLiteral("已更新提醒")},
        {"same date again", localDate(11, 30), localDate(10, 6), QStringLiteral("已更新提醒")},
        {"moved after it became due", localDate(12, 0), localDate(11, 30, 10), QStringLiteral("已延后提醒")},
    };
    std::set<QUuid> revisions;
    for (const Step& step : steps) {
        ASSERT_TRUE(store->setReminder(idOf('B'), step.date, step.now)) << step.name;
        EXPECT_EQ(store->feedback()->title, QStringLiteral("B")) << step.name;
        EXPECT_EQ(store->feedback()->detail, step.detail) << step.name;
        EXPECT_TRUE(store->feedback()->offersUndo);
        revisions.insert(reminderOf('B')->revision);
    }
    // Setting the same date again also creates a new revision, so there are as many revisions as
    // steps.
    EXPECT_EQ(revisions.size(), std::size(steps));
    EXPECT_EQ(savedCallbacks, int(std::size(steps)));

    EXPECT_TRUE(store->removeReminder(idOf('B')));
    EXPECT_EQ(reminderOf('B'), std::nullopt);
    EXPECT_EQ(store->feedback()->detail, QStringLiteral("已移除提醒"));
    EXPECT_EQ(savedCallbacks, int(std::size(steps))) << "removing is not saving a reminder";
    newEntries();
    EXPECT_FALSE(store->removeReminder(idOf('B'))) << "nothing to remove";
    EXPECT_FALSE(store->removeReminder(idOf('Q')));
    EXPECT_TRUE(newEntries().empty());
}

TEST_F(ReminderTest, NotificationAnswersActOnlyOnTheCurrentRevision) {
    ASSERT_TRUE(store->setReminder(idOf('A'), localDate(10, 30), localDate(10, 0)));
    const QUuid first = reminderOf('A')->revision;
    // The date is the same as before, yet this call makes `first` stale. An answer is judged by
    // its revision, not by its date.
    ASSERT_TRUE(store->setReminder(idOf('A'), localDate(10, 30), localDate(10, 1)));
    const QUuid current = reminderOf('A')->revision;
    const TodoSnapshot before = store->snapshot();
    newEntries();

    EXPECT_FALSE(store->handleReminderAction(idOf('A'), first, true, localDate(10, 30, 20))) << "stale";
    EXPECT_FALSE(store->handleReminderAction(idOf('A'), first, false, localDate(10, 30, 20))) << "stale";
    // The revision is current but belongs to A. To-do and revision have to match together.
    EXPECT_FALSE(store->handleReminderAction(idOf('C'), current, true, localDate(10, 30, 20))) << "no reminder on C";
    EXPECT_FALSE(store->handleReminderAction(idOf('Q'), current, true, localDate(10, 30, 20))) << "unknown to-do";
    EXPECT_EQ(store->snapshot(), before);
    EXPECT_TRUE(newEntries().empty());
    // The refused answers must not reveal a to-do either.
    EXPECT_EQ(store->reminderLocation(), std::nullopt);

    // Snoozing at 10:30:20 moves it to 10:40:00 with a new revision, which makes `current` stale.
    EXPECT_TRUE(store->handleReminderAction(idOf('A'), current, true, localDate(10, 30, 20)));
    EXPECT_EQ(reminderOf('A')->date, localDate(10, 40));
    EXPECT_NE(reminderOf('A')->revision, current);
    EXPECT_EQ(store->feedback()->detail, QStringLiteral("已延后提醒"));
    EXPECT_FALSE(store->handleReminderAction(idOf('A'), current, true, localDate(10, 31)));

    // Undo brings the due reminder back with its old revision.
    store->undo();
    // Undo restores the whole reminder, revision included, so `current` matches again.
    EXPECT_EQ(reminderOf('A'), (TodoReminder{current, localDate(10, 30)}));
    // Moves the store's clock past 10:30, which makes the restored reminder due.
    store->tick(localDate(10, 31));
    ASSERT_EQ(store->pendingReminders().size(), 1);
    EXPECT_EQ(store->pendingReminders()[0].id, idOf('A'));
}

TEST_F(ReminderTest, ViewingRevealsTheToDoAndHighlightsItForAMoment) {
    ASSERT_TRUE(store->setReminder(idOf('B'), localDate(10, 1), localDate(10, 0)));
    const QUuid revision = reminderOf('B')->revision;
    const TodoSnapshot before = store->snapshot();
    newEntries();

    // Uses the test clock and not a fixed time, because the end of the highlight is measured on
    // that clock.
    const Date now = time.now();
    EXPECT_TRUE(store->handleReminderAction(idOf('B'), revision, false, now));
    EXPECT_EQ(store->snapshot(), before) << "the reminder stays due";
    EXPECT_TRUE(newEntries().empty()) << "no stored change";
    EXPECT_EQ(store->clock().now(), now);
    ASSERT_TRUE(store->reminderLocation());
    // Kept to show that a second reveal of the same to-do gets a token of its own.
    const QUuid firstToken = store->reminderLocation()->token;
    EXPECT_EQ(store->reminderLocation()->itemID, idOf('B'));
    EXPECT_EQ(store->reminderLocation()->highlightedUntil, now.addingSeconds(1.2));
    EXPECT_EQ(store->highlightedReminderID(), idOf('B'));

    // A second reveal half a second later keeps the highlight until 1.2 s after itself.
    time.advance(0.5);
    store->locateReminder(idOf('B'), time.now());
    EXPECT_NE(store->reminderLocation()->token, firstToken);
    time.advance(0.8);  // 1.3 s after the first reveal
    // Counted from the first reveal, the second one at 0.5 s extends the highlight to 1.7 s. It is
    // therefore still on at 1.3 s and gone at 1.75 s.
    EXPECT_EQ(store->highlightedReminderID(), idOf('B'));
    time.advance(0.45);  // past 1.2 s after the second
    EXPECT_EQ(store->highlightedReminderID(), std::nullopt);
    EXPECT_TRUE(store->reminderLocation()) << "the location stays for the panel";

    // A panel that has already cleared the location keeps the timer from clearing a later highlight.
    store->locateReminder(idOf('C'), time.now());
    store->setReminderLocation(std::nullopt);
    time.advance(1.2);
    EXPECT_EQ(store->highlightedReminderID(), idOf('C'));

    // The location was cleared above, so finding it still empty shows that an unknown id does not
    // create one.
    store->locateReminder(idOf('Q'), time.now());  // unknown: nothing
    EXPECT_EQ(store->reminderLocation(), std::nullopt);
}

TEST_F(ReminderTest, PendingRemindersAreTheDueOnesEarliestFirst) {
    TodoSnapshot snapshot = threeOpen();
    snapshot.active.append(item('D'));
    snapshot.active[0].reminder = TodoReminder{idOf('1'), localDate(10, 0)};
    snapshot.active[1].reminder = TodoReminder{idOf('2'), localDate(9, 58)};
    snapshot.active[2].reminder = TodoReminder{idOf('3'), localDate(10, 1)};
    snapshot.active[3].reminder = TodoReminder{idOf('4'), localDate(9, 58)};
    // An archived to-do with the earliest date of all. It must not appear in any of the results
    // below.
    TodoItem done = archivedItem('X');
    done.reminder = TodoReminder{idOf('5'), localDate(9, 0)};
    snapshot.archived = {done};
    seed(snapshot);
    open();

    // B and D are due at 9:58, A at 10:00 and C at 10:01. At 10:00:30 that gives BDA, with B
    // before D as in the list, and C joins exactly at 10:01.
    const struct {
        Date now;
        const char* due;
    } cases[] = {
        {localDate(9, 57, 59), ""},
        {localDate(10, 0, 30), "BDA"},  // equal dates keep the stored order
        {localDate(10, 0, 59.9), "BDA"},
        {localDate(10, 1), "BDAC"},
    };
    for (const auto& c : cases) {
        // Whether a reminder is due is decided by the store's clock, so it is moved before the
        // list is read.
        store->tick(c.now);
        EXPECT_EQ(namesOf(store->pendingReminders()), QLatin1String(c.due)) << c.now.seconds;
    }
}

TEST_F(ReminderTest, AStoredDateWithSecondsIsDueFromItsMinute) {
    TodoSnapshot snapshot = threeOpen();
    // setReminder() would cut off the 40 seconds, so the date is written straight into the seeded
    // list.
    snapshot.active[0].reminder = TodoReminder{idOf('1'), localDate(10, 0, 40)};
    seed(snapshot);
    open();
    store->tick(localDate(9, 59, 59));
    EXPECT_TRUE(store->pendingReminders().isEmpty());
    // The stored time is 10:00:40, but the reminder already counts as due at 10:00:00.
    store->tick(localDate(10, 0));
    EXPECT_EQ(namesOf(store->pendingReminders()), "A");

    // Completing the to-do leaves its reminder on the archived copy, which is no longer pending.
    store->complete(store->snapshot().active[0]);
    EXPECT_TRUE(store->pendingReminders().isEmpty());
    EXPECT_TRUE(store->snapshot().archived[0].reminder);
}
