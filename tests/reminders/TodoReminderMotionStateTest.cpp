/*
 * Checks when a motion state's run id appears, changes and vanishes as the due items change. Each
 * update is compared with the one before: a new key starts a run under a new id, a removal keeps
 * the id, and an empty set clears it. Reminders are keyed by revision and countdowns by session
 * id. silence() ends the run and records the current keys as dismissed, and later updates prune
 * those no longer due.
 */
#include "reminders/menubar/TodoReminderMotionState.h"

#include <gtest/gtest.h>

#include "tests/reminders/ReminderTestSupport.h"

namespace quillon {
namespace {

using test::idOf;
using test::reminded;
using test::utc;

ClockSession countdown(ClockPhase phase, ClockMode mode = ClockMode::countdown) {
    ClockSession session;
    session.id = idOf('S');
    session.itemID = idOf('A');
    session.mode = mode;
    session.phase = phase;
    return session;
}

TEST(TodoReminderMotionStateTest, ANewlyDueItemStartsANewRunAndOneThatGoesDoesNot) {
    TodoReminderMotionState state;
    state.update({}, std::nullopt);
    EXPECT_FALSE(state.id);

    const TodoItem a = reminded('A', utc(10, 0)), b = reminded('B', utc(10, 1));
    state.update({a}, std::nullopt);
    ASSERT_TRUE(state.id);
    const QUuid first = *state.id;
    state.update({a}, std::nullopt);
    EXPECT_EQ(state.id, first);

    state.update({a, b}, std::nullopt);
    ASSERT_TRUE(state.id);
    const QUuid second = *state.id;
    EXPECT_NE(second, first);
    state.update({b}, std::nullopt);
    EXPECT_EQ(state.id, second);

    // A snoozed reminder comes back with a new revision: a new run.
    state.update({reminded('B', utc(10, 11), idOf('z'))}, std::nullopt);
    EXPECT_NE(state.id, second);

    TodoItem plain = test::item('C');
    // An item without a reminder adds no key, so the set empties and the run ends.
    state.update({plain}, std::nullopt);
    EXPECT_FALSE(state.id);
    EXPECT_TRUE(state.current.isEmpty());
}

TEST(TodoReminderMotionStateTest, SilencedItemsStaySilentWhileDueAndLeaveWhenNoLongerDue) {
    TodoReminderMotionState state;
    const TodoItem a = reminded('A', utc(10, 0)), b = reminded('B', utc(10, 1));
    state.update({a}, std::nullopt);
    state.silence();
    EXPECT_FALSE(state.id);
    EXPECT_EQ(state.dismissed, state.current);

    state.update({a}, std::nullopt);
    EXPECT_FALSE(state.id);

    state.update({a, b}, std::nullopt);  // another falls due
    EXPECT_TRUE(state.id);
    // The new run leaves A's dismissal standing; B was never silenced.
    EXPECT_EQ(state.dismissed, QSet<QUuid>{a.reminder->revision});

    // Dropping A here makes the state forget its dismissal, so only B is silenced below.
    state.update({b}, std::nullopt);
    EXPECT_TRUE(state.dismissed.isEmpty());
    state.silence();
    state.update({a, b}, std::nullopt);  // A is due again and was forgotten: it animates
    EXPECT_TRUE(state.id);
    EXPECT_EQ(state.dismissed, QSet<QUuid>{b.reminder->revision});
}

TEST(TodoReminderMotionStateTest, OnlyAnExpiredCountdownCountsAsDue) {
    struct Case {
        ClockSession session;
        bool due;
    };
    // A fresh state per case keeps a run id from carrying over; the last case shows that the mode
    // counts as well as the phase.
    for (const Case& c : {Case{countdown(ClockPhase::expired), true}, Case{countdown(ClockPhase::running), false},
                          Case{countdown(ClockPhase::paused), false},
                          Case{countdown(ClockPhase::expired, ClockMode::stopwatch), false}}) {
        TodoReminderMotionState state;
        state.update({}, c.session);
        EXPECT_EQ(state.id.has_value(), c.due);
        EXPECT_EQ(state.current.contains(idOf('S')), c.due);
    }
}

}  // namespace
}  // namespace quillon
