/*
 * Seeds a store with known to-dos, opens it and checks what it reports outward: the menu bar text,
 * the status and snapshot subscriptions, and the map of diagnostic values. The menu bar cases run
 * through a table in which every row gets a newly seeded store, its own preferences and one tick
 * at a fixed time. The subscription tests let later passes run by hand with runLaterPasses, so
 * they can tell a value delivered at once from one delivered afterwards.
 */
#include <gtest/gtest.h>

#include "tests/core/StoreFixture.h"

using namespace quillon;
using namespace quillon::test;

namespace {

// storedBefore is the time in seconds gathered before the current run. A running session needs
// runStartedAt as well, since its elapsed time is the stored part plus the time since that start;
// paused and expired rows leave it empty and count on the stored part alone.
ClockSession sessionOn(char name, ClockMode mode, ClockPhase phase, double storedBefore, std::optional<double> duration,
                       std::optional<Date> runStartedAt) {
    ClockSession session;
    session.id = idOf('S');
    session.itemID = idOf(name);
    session.mode = mode;
    session.phase = phase;
    session.elapsedBeforeRun = storedBefore;
    session.duration = duration;
    session.runStartedAt = runStartedAt;
    return session;
}

}  // namespace

TEST_F(StoreTest, MenuBarTextShowsTheTitleAndTheTimerOfTheShownToDo) {
    const Date now = localDate(10, 0);
    const QString sixteen = QStringLiteral("abcdefghijklmnop");
    // Flags are one user-perceived character of two code points each.
    const QString flags17 = QString::fromUtf8("\xF0\x9F\x87\xA8\xF0\x9F\x87\xB3").repeated(17);
    struct Case {
        const char* name;
        QString title;
        std::optional<ClockSession> session;
        std::optional<bool> menuBarEntry;
        bool selected;
        bool showTodoTime;
        QString expected;
    };
    // Countdowns round up and stopwatches round down to whole seconds: 1499.5 s left shows 25:00,
    // while 7500.9 s elapsed shows 125:00. The paused row stores 1500 - 1445 = 55 s, which leaves
    // 1445 s, or 24:05.
    const Case cases[] = {
        {"16 characters fit", sixteen, {}, false, true, true, sixteen},
        {"17 are cut to 16 and an ellipsis", sixteen + QStringLiteral("q"), {}, false, true, true, sixteen + QChar(0x2026)},
        {"characters, not code units", flags17, {}, false, true, true,
         QString::fromUtf8("\xF0\x9F\x87\xA8\xF0\x9F\x87\xB3").repeated(16) + QChar(0x2026)},
        {"title hidden from the menu bar", QStringLiteral("abc"), {}, true, true, true, QString()},
        {"nothing selected", QStringLiteral("abc"), {}, false, false, true, QString()},
        {"paused countdown at 24:05", QStringLiteral("abc"),
         sessionOn('A', ClockMode::countdown, ClockPhase::paused, 1500 - 1445, 1500, {}), false, true, true,
         QStringLiteral("abc  24:05 暂停")},
        {"running countdown started half a second ago rounds up", QStringLiteral("abc"),
         sessionOn('A', ClockMode::countdown, ClockPhase::running, 0, 1500, now.addingSeconds(-0.5)), false, true, true,
         QStringLiteral("abc  25:00")},
        {"expired countdown", QStringLiteral("abc"), sessionOn('A', ClockMode::countdown, ClockPhase::expired, 60, 60, {}),
         false, true, true, QStringLiteral("abc  00:00 时间到")},
        {"minutes beyond an hour are not split", QStringLiteral("abc"),
         sessionOn('A', ClockMode::stopwatch, ClockPhase::running, 0, {}, now.addingSeconds(-7500.9)), false, true, true,
         QStringLiteral("abc  125:00")},
        {"timer not shown by preference", QStringLiteral("abc"),
         sessionOn('A', ClockMode::stopwatch, ClockPhase::running, 0, {}, now.addingSeconds(-65)), false, true, false,
         QStringLiteral("abc")},
        {"the timer of another to-do adds nothing", QStringLiteral("abc"),
         sessionOn('B', ClockMode::stopwatch, ClockPhase::running, 0, {}, now.addingSeconds(-65)), false, true, true,
         QStringLiteral("abc")},
        {"a truncated title keeps its timer", sixteen + QStringLiteral("qr"),
         sessionOn('A', ClockMode::stopwatch, ClockPhase::paused, 65, {}, {}), false, true, true,
         sixteen + QChar(0x2026) + QStringLiteral("  01:05 暂停")},
    };
    for (const Case& c : cases) {
        TodoSnapshot snapshot;
        snapshot.active = items("AB");
        snapshot.active[0].title = c.title;
        if (c.selected) snapshot.selectedID = idOf('A');
        snapshot.menuBarEntry = c.menuBarEntry;
        snapshot.session = c.session;
        // The snapshot must be in place before open, because the opened store is expected to start
        // from it.
        seed(snapshot);
        AppStore& s = open();
        Preferences preferences;
        preferences.showTodoTime = c.showTodoTime;
        s.setPreferences(preferences);
        // Running rows set their start relative to this same `now`, so the tick has to come before
        // the text is read for the elapsed time to be exact.
        s.tick(now);
        EXPECT_EQ(s.menuBarText(), c.expected) << c.name;
    }
}

TEST_F(StoreTest, StatusUpdatesStartWithTheCurrentValueOnALaterPass) {
    TodoSnapshot snapshot;
    snapshot.active = items("A");
    seed(snapshot);
    AppStore& s = open(/*ticking*/ true);

    QObject receiver;
    std::vector<TodoStatus> received;
    Subscription subscription = s.subscribeToStatus(&receiver, [&](const TodoStatus& status) { received.push_back(status); });
    EXPECT_TRUE(received.empty()) << "nothing is delivered while subscribing";
    runLaterPasses();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], s.status());

    // A change reaches the subscriber only after the operation that made it has finished.
    EXPECT_TRUE(s.add(QStringLiteral("B")));
    EXPECT_EQ(received.size(), 1u);
    runLaterPasses();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(namesOf(received[1].snapshot.active), "AB");

    // Each tick of the clock is a new pair with the latest snapshot. With nothing
    // running and no reminder the clock rests; a view that shows the time gets a
    // tick at once and keeps the clock running while it is shown.
    time.advance(1);
    runLaterPasses();
    EXPECT_EQ(received.size(), 2u) << "nothing to advance, no tick";
    s.setTimeShown(true);
    runLaterPasses();
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[2].now, time.now());
    time.advance(1);
    runLaterPasses();
    ASSERT_EQ(received.size(), 4u);
    EXPECT_EQ(received[3].now, time.now());
    EXPECT_EQ(namesOf(received[3].snapshot.active), "AB");

    subscription.cancel();
    time.advance(1);
    // Both sources of updates act here, a clock step and a new to-do, so either one could raise
    // the count if the cancelled subscription were still live.
    s.add(QStringLiteral("C"));
    runLaterPasses();
    EXPECT_EQ(received.size(), 4u) << "nothing after cancelling";
}

TEST_F(StoreTest, DirectSubscriptionDeliversChangesAtOnceAndStopsWithItsContext) {
    AppStore& s = open();
    auto receiver = std::make_unique<QObject>();
    std::vector<qsizetype> counts;
    // The getter supplies the current value for the later pass, while the signal carries its own
    // snapshot. Since the getter runs at delivery, that pass reports 1 to-do, not the 0 there were
    // at subscription.
    Subscription subscription = subscribe<AppStore, TodoSnapshot>(
        &s, &AppStore::snapshotChanged, receiver.get(), [&s] { return s.snapshot(); },
        [&](const TodoSnapshot& snapshot) { counts.push_back(snapshot.active.size()); });
    s.add(QStringLiteral("A"));
    EXPECT_EQ(counts, (std::vector<qsizetype>{1})) << "a direct change arrives at once";
    runLaterPasses();
    EXPECT_EQ(counts, (std::vector<qsizetype>{1, 1})) << "then the current value, read when delivered";

    // The receiver is the context of the subscription, so destroying it must end delivery though
    // the Subscription object is still in scope. Otherwise adding B would push a count of 2.
    receiver.reset();
    s.add(QStringLiteral("B"));
    runLaterPasses();
    EXPECT_EQ(counts.size(), 2u);
}

TEST_F(StoreTest, DiagnosticStatusOfAWritableStore) {
    AppStore& s = open();
    // Nothing was seeded before opening. Absent errors are reported as the text none and flags as
    // true or false, so the keys are present even when nothing is wrong.
    EXPECT_EQ(s.diagnosticStatus(), (LogFields{{"loaded", "true"}, {"writable", "true"}, {"load_error", "none"},
                                               {"last_write_error", "none"}, {"schema", "1"}}));
}
