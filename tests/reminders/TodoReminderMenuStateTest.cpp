/*
 * Feeds a menu bar state successive lists of pending to-dos, clock readings and clock sessions,
 * and checks the text, target and announcement that result. The state remembers what earlier
 * updates held, so the order of calls within a test matters: the first update sets a baseline, and
 * reminders that join later are announced. The time is an argument, so eight seconds pass by
 * calling again with a later value.
 */
#include "reminders/menubar/TodoReminderMenuState.h"

#include "tests/reminders/ReminderTestSupport.h"

namespace quillon::test {
namespace {

TodoItem titled(char name, const QString& title, Date date) {
    TodoItem entry = reminded(name, date);
    entry.title = title;
    return entry;
}

ClockSession expiredCountdown(char name) {
    ClockSession session;
    session.id = makeUuid();
    session.itemID = idOf(name);
    session.mode = ClockMode::countdown;
    session.phase = ClockPhase::expired;
    return session;
}

class MenuStateTest : public ::testing::Test {
protected:
    TodoReminderMenuState state;
    void update(const QList<TodoItem>& pending, Date now, std::optional<ClockSession> session = std::nullopt,
                std::optional<TodoItem> countdown = std::nullopt) {
        state.update(pending, now, session, countdown);
    }
};

TEST_F(MenuStateTest, RemindersDueAtLaunchAreCountedNotAnnounced) {
    update({reminded('A', utc(8, 0)), reminded('B', utc(8, 30))}, utc(9, 0));
    EXPECT_EQ(state.text, QStringLiteral("待处理 2"));
    EXPECT_EQ(state.targetID, idOf('A'));
    EXPECT_FALSE(state.announcing);
    EXPECT_FALSE(state.announcement);
}

TEST_F(MenuStateTest, AReminderFallingDueIsAnnouncedForEightSecondsOfTheStoresClock) {
    // The empty first update is the baseline; without it the reminder would be part of the launch
    // list and only counted.
    update({}, utc(9, 59, 59));
    EXPECT_EQ(state.text, std::nullopt);

    const QList<TodoItem> due{titled('A', QStringLiteral("买牛奶"), utc(10, 0))};
    update(due, utc(10, 0, 0.5));
    EXPECT_EQ(state.text, QStringLiteral("买牛奶 · 时间到"));
    EXPECT_TRUE(state.announcing);
    EXPECT_EQ(state.targetID, idOf('A'));

    // The eight seconds run from the update that first saw the reminder, at 10:00:00.5, not from
    // its due time. So 8.49 is 7.99 seconds in and still announced, while 8.5 is exactly eight and
    // already over.
    update(due, utc(10, 0, 8.49));
    EXPECT_EQ(state.text, QStringLiteral("买牛奶 · 时间到"));
    update(due, utc(10, 0, 8.5));
    EXPECT_EQ(state.text, QStringLiteral("待处理 1"));
    EXPECT_FALSE(state.announcing);
    // Seen once, never announced again.
    update(due, utc(10, 0, 9));
    EXPECT_EQ(state.text, QStringLiteral("待处理 1"));
}

TEST_F(MenuStateTest, TitlesLongerThanSixteenCharactersAreShortened) {
    EXPECT_EQ(TodoReminderMenuState::shortTitle(QStringLiteral("一二三四五六七八九十一二三四五六")),
              QStringLiteral("一二三四五六七八九十一二三四五六"));
    EXPECT_EQ(TodoReminderMenuState::shortTitle(QStringLiteral("一二三四五六七八九十一二三四五六七")),
              QStringLiteral("一二三四五六七八九十一二三四五六…"));
    // User-perceived characters: a flag is one.
    const QString flags = QString(QStringLiteral("🇨🇳")).repeated(17);
    // Each flag takes four UTF-16 units, so cutting by QChar at sixteen would leave only four
    // flags.
    EXPECT_EQ(TodoReminderMenuState::shortTitle(flags), QString(QStringLiteral("🇨🇳")).repeated(16) + QStringLiteral("…"));
}

TEST_F(MenuStateTest, OfSeveralNewlyDueTheLatestDateIsAnnouncedAndTheFirstWinsATie) {
    update({}, utc(9, 0));
    update({reminded('A', utc(10, 0)), reminded('B', utc(10, 1))}, utc(10, 1, 1));
    EXPECT_EQ(state.targetID, idOf('B'));

    TodoReminderMenuState tie;
    tie.update({}, utc(9, 0), std::nullopt, std::nullopt);
    tie.update({reminded('C', utc(10, 0)), reminded('D', utc(10, 0))}, utc(10, 0, 1), std::nullopt, std::nullopt);
    EXPECT_EQ(tie.targetID, idOf('C'));
    EXPECT_EQ(tie.text, QStringLiteral("C · 时间到"));
}

TEST_F(MenuStateTest, TheAnnouncementEndsAtOnceWhenItsToDoIsNoLongerDue) {
    update({}, utc(9, 0));
    update({reminded('A', utc(10, 0)), reminded('B', utc(10, 1))}, utc(10, 1, 1));
    // Only one second has passed, so it is B's absence that ends the announcement. A was already
    // seen in the update before, so it is counted and not announced in B's place.
    update({reminded('A', utc(10, 0))}, utc(10, 1, 2));  // B completed
    EXPECT_EQ(state.text, QStringLiteral("待处理 1"));
    EXPECT_FALSE(state.announcement);
    update({}, utc(10, 1, 3));
    EXPECT_EQ(state.text, std::nullopt);
    EXPECT_EQ(state.targetID, std::nullopt);
}

TEST_F(MenuStateTest, ASnoozedReminderIsAnnouncedAgainUnderItsNewRevision) {
    update({}, utc(9, 0));
    update({reminded('A', utc(10, 0))}, utc(10, 0));
    update({}, utc(10, 0, 20));
    update({reminded('A', utc(10, 10), makeUuid())}, utc(10, 10));
    EXPECT_TRUE(state.announcing);
    EXPECT_EQ(state.text, QStringLiteral("A · 时间到"));
}

TEST_F(MenuStateTest, AnExpiredCountdownIsAnnouncedOnlyWhenNoReminderIsDue) {
    const TodoItem timed = item('X');
    // Unlike a reminder, an expired countdown is announced even by the first update.
    update({}, utc(9, 0), expiredCountdown('X'), timed);
    EXPECT_EQ(state.text, QStringLiteral("X · 时间到"));
    EXPECT_TRUE(state.announcing);
    EXPECT_EQ(state.targetID, idOf('X'));

    // A reminder falling due meanwhile wins over the countdown, announced and then counted.
    update({reminded('A', utc(8, 0))}, utc(9, 0, 1), expiredCountdown('X'), timed);
    // A was absent from the first update, and that makes it new, although its date is an hour
    // before that call.
    EXPECT_EQ(state.text, QStringLiteral("A · 时间到"));
    update({reminded('A', utc(8, 0))}, utc(9, 0, 10), expiredCountdown('X'), timed);
    EXPECT_EQ(state.text, QStringLiteral("待处理 1"));

    TodoReminderMenuState orphan;
    // Without the to-do there is no title to show, and without the expired phase nothing to
    // announce, so either lack leaves the text unset.
    orphan.update({}, utc(9, 0), expiredCountdown('X'), std::nullopt);
    EXPECT_EQ(orphan.text, std::nullopt);
    ClockSession running = expiredCountdown('X');
    running.phase = ClockPhase::running;
    orphan.update({}, utc(9, 0), running, timed);
    EXPECT_EQ(orphan.text, std::nullopt);
}

}  // namespace
}  // namespace quillon::test
