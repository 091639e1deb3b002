/*
 * Subscribes to state and reminder changes, connects to the clock signal, and runs one focus
 * session to its end. Every callback compares its argument with the store's getter, which proves
 * that the new value is in place before the signal goes out. The counts then show how often each
 * signal fires.
 */
#include <QCoreApplication>

#include "core/store/Subscription.h"
#include "tests/pomodoro/PomodoroFixture.h"

using namespace quillon;
using namespace quillon::test;

namespace {

class PomodoroStoreSignalsTest : public PomodoroStoreFixture {
protected:
    std::unique_ptr<PomodoroStore> store = makeStore();
    // Declared after the store and therefore destroyed before it, which cuts the connections made
    // with it.
    QObject context;
};

TEST_F(PomodoroStoreSignalsTest, SubscribersGetTheCurrentValueThenEveryChangeWithTheValueInPlace) {
    std::vector<std::optional<QUuid>> sessions;
    Subscription stateSubscription = subscribe<PomodoroStore, PomodoroState>(
        store.get(), &PomodoroStore::stateChanged, &context, [this] { return store->state(); },
        [&](const PomodoroState& state) {
            EXPECT_EQ(state, store->state());
            sessions.push_back(state.session ? std::optional(state.session->itemID) : std::nullopt);
        });
    std::vector<std::optional<PomodoroCompletionReminder>> reminders;
    Subscription reminderSubscription = subscribe<PomodoroStore, std::optional<PomodoroCompletionReminder>>(
        store.get(), &PomodoroStore::completionReminderChanged, &context, [this] { return store->completionReminder(); },
        [&](const std::optional<PomodoroCompletionReminder>& reminder) {
            EXPECT_EQ(reminder, store->completionReminder());
            reminders.push_back(reminder);
        });
    std::vector<Date> moments;
    QObject::connect(store.get(), &PomodoroStore::nowChanged, &context, [&](const Date& now) {
        EXPECT_EQ(now, store->now());
        moments.push_back(now);
    });
    // Runs pending events before counting, so that a queued first delivery is included.
    QCoreApplication::processEvents();
    ASSERT_EQ(sessions.size(), 1u) << "the current value first";
    EXPECT_FALSE(sessions.back());

    ASSERT_TRUE(store->startFocus(utc(10, 0)));
    EXPECT_EQ(sessions.back(), store->state().session->itemID);
    advanceTo(utc(10, 15));
    // The default focus lasts 15 minutes: 900 one-second ticks plus the start make 901. State is
    // published three times in all: the current value, the start and the completion.
    EXPECT_EQ(moments.size(), 901u) << "the start, then one tick a second";
    EXPECT_EQ(sessions.size(), 3u) << "ticks that change nothing publish no state";
    ASSERT_TRUE(reminders.back());
    EXPECT_EQ(reminders.back()->kind, PomodoroKind::focus);
    store->clearCompletionReminder();
    EXPECT_FALSE(reminders.back());
}

}  // namespace
