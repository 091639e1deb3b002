/*
 * Drives a store's countdowns and stopwatches through a fake clock and checks when a session
 * expires, what toast appears, what is logged and when the clock timer rests. Each test seeds a
 * snapshot before it opens the store. Time then moves in one of two ways: a ticking store reacts
 * as the fake time advances, while the others are handed explicit moments through calls such as
 * tick and pause, which lets a case jump hours ahead in one step.
 */
#include <gtest/gtest.h>

#include "tests/core/StoreFixture.h"

using namespace quillon;
using namespace quillon::test;

namespace {

// A (selected) and B open.
TodoSnapshot twoOpen() {
    TodoSnapshot snapshot;
    snapshot.active = items("AB");
    // The titles differ so that a toast shows which to-do it was made for.
    snapshot.active[0].title = QStringLiteral("Write report");
    snapshot.active[1].title = QStringLiteral("Water plants");
    snapshot.selectedID = idOf('A');
    snapshot.menuBarEntry = false;
    return snapshot;
}

// Counts the saved expiries among the given log entries, matching the event name exactly. More
// than one for a single countdown would mean that later ticks expired it again.
int savedExpiries(const std::vector<LogEntry>& entries) {
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [](const LogEntry& e) {
        return e.event == QStringLiteral("changeIfExpiration(at:).saved");
    }));
}

}  // namespace

TEST_F(StoreTest, ClockTimerExpiresACountdownAtItsEndOnce) {
    seed(twoOpen());
    AppStore& s = open(/*ticking*/ true);
    s.start(idOf('A'), ClockMode::countdown, 1, time.now());  // 10:00:00
    // Takes the entries logged so far out of the way, so the count at the end covers just what the
    // ticks cause.
    newEntries();

    time.advance(59);
    EXPECT_EQ(s.clock().now(), localDate(10, 0, 59)) << "the clock ticks every second";
    EXPECT_EQ(s.snapshot().session->phase, ClockPhase::running);
    EXPECT_EQ(s.feedback(), std::nullopt);

    time.advance(1);  // the tick at 10:01:00
    const ClockSession& session = *s.snapshot().session;
    EXPECT_EQ(session.phase, ClockPhase::expired);
    // The elapsed time ends at the full minute, and the start of the run is cleared, so nothing
    // more can be added to it.
    EXPECT_EQ(session.elapsedBeforeRun, 60.0);
    EXPECT_EQ(session.runStartedAt, std::nullopt);
    ASSERT_TRUE(s.feedback());
    EXPECT_EQ(s.feedback()->title, QStringLiteral("Write report"));
    EXPECT_EQ(s.feedback()->detail, QStringLiteral("时间到"));
    EXPECT_FALSE(s.feedback()->offersUndo);

    time.advance(30);
    EXPECT_EQ(savedExpiries(newEntries()), 1) << "later ticks change nothing";
    // A second store on the same database must see the expiry too, not just the one that made it.
    EXPECT_EQ(AppStore(database, false, log, time, time).snapshot().session->phase, ClockPhase::expired);
}

TEST_F(StoreTest, OnlyARunningCountdownPastItsEndExpires) {
    struct Case {
        const char* name;
        std::function<void(AppStore&)> setUp;  // at 10:00:00
        Date tickAt;
        ClockPhase phase;
    };
    // Five minutes from 10:00 end at 10:05:00. A tick at 10:04:59.9 leaves the countdown running
    // with a tenth of a second to go, while one exactly at 10:05:00 expires it: the end itself
    // counts as past.
    const Case cases[] = {
        {"running countdown just before its end",
         [](AppStore& s) { s.start(idOf('A'), ClockMode::countdown, 5, localDate(10, 0)); }, localDate(10, 4, 59.9), ClockPhase::running},
        {"running countdown at its end",
         [](AppStore& s) { s.start(idOf('A'), ClockMode::countdown, 5, localDate(10, 0)); }, localDate(10, 5), ClockPhase::expired},
        {"paused countdown, however long ago",
         [](AppStore& s) {
             s.start(idOf('A'), ClockMode::countdown, 5, localDate(10, 0));
             // One minute has run by now and four remain. The hours until the tick at 23:00 don't
             // count, because paused time uses up none of the countdown.
             s.pause(localDate(10, 1));
         },
         localDate(23, 0), ClockPhase::paused},
        {"stopwatch", [](AppStore& s) { s.start(idOf('A'), ClockMode::stopwatch, std::nullopt, localDate(10, 0)); },
         localDate(23, 0), ClockPhase::running},
    };
    for (const Case& c : cases) {
        // Seeding and opening again for each case keeps the session and toast of the previous one
        // out of it.
        seed(twoOpen());
        AppStore& s = open();
        c.setUp(s);
        s.tick(c.tickAt);
        // The clock takes the tick's moment whether or not the session expires.
        EXPECT_EQ(s.clock().now(), c.tickAt) << c.name;
        EXPECT_EQ(s.snapshot().session->phase, c.phase) << c.name;
        EXPECT_EQ(s.feedback().has_value(), c.phase == ClockPhase::expired) << c.name;
    }
}

TEST_F(StoreTest, PausingPastTheEndExpiresInsteadOfPausing) {
    seed(twoOpen());
    AppStore& s = open();
    s.start(idOf('A'), ClockMode::countdown, 1, localDate(10, 0));
    newEntries();
    // Five seconds past the end at 10:01:00. The elapsed time must still come out as 60, not 65.
    s.pause(localDate(10, 1, 5));
    EXPECT_EQ(s.snapshot().session->phase, ClockPhase::expired);
    EXPECT_EQ(s.snapshot().session->elapsedBeforeRun, 60.0);
    EXPECT_EQ(s.feedback()->detail, QStringLiteral("时间到"));
    // The pause itself still goes through the gate and leaves the expired session alone.
    EXPECT_EQ(eventsOf(newEntries()), (std::vector<QString>{"changeIfExpiration(at:).saved", "pause(at:).saved"}));
}

// The toast names the to-do that was timed, not whichever is selected when time runs out.
TEST_F(StoreTest, TimeUpToastNamesTheTimedToDo) {
    seed(twoOpen());
    AppStore& s = open();
    s.start(idOf('B'), ClockMode::countdown, 1, localDate(10, 0));
    s.select(idOf('A'));
    // Both conditions must hold for the test to mean anything: with the same to-do selected and
    // timed, a toast that wrongly used the selection would pass.
    ASSERT_EQ(s.snapshot().selectedItem()->id, idOf('A'));
    ASSERT_EQ(s.snapshot().session->itemID, idOf('B'));

    s.tick(localDate(10, 1));
    ASSERT_TRUE(s.feedback());
    EXPECT_EQ(s.feedback()->title, QStringLiteral("Water plants"));
}

TEST_F(StoreTest, TimeUpWithoutTheTimedToDoShowsNoToast) {
    // A stored session whose to-do no longer exists (written by another version, say).
    TodoSnapshot snapshot = twoOpen();
    ClockSession session;
    session.id = idOf('S');
    // The snapshot holds just A and B, so this id matches no to-do.
    session.itemID = idOf('Z');
    session.mode = ClockMode::countdown;
    // With a duration of 60 seconds the run ended at 9:01, well before the tick at 10:00.
    session.runStartedAt = localDate(9, 0);
    session.duration = 60;
    snapshot.session = session;
    seed(snapshot);

    AppStore& s = open();
    s.tick(localDate(10, 0));
    EXPECT_EQ(s.snapshot().session->phase, ClockPhase::expired);
    EXPECT_EQ(s.feedback(), std::nullopt) << "not the selected to-do's title";
}

TEST_F(StoreTest, CountdownWithoutMinutesRunsForThePreferredLength) {
    seed(twoOpen());
    AppStore& s = open();
    s.start(idOf('A'), ClockMode::countdown, std::nullopt, localDate(10, 0));
    // 25 minutes of 60 seconds, the length in force before any preferences are set here.
    EXPECT_EQ(s.snapshot().session->duration, 1500.0);

    Preferences preferences;
    // 7 minutes give 420 seconds for a start without minutes. The explicit 3 further down wins
    // over the preference and gives 180, and a stopwatch has no duration at all. Each start
    // replaces the session before it.
    preferences.todoMinutes = 7;
    s.setPreferences(preferences);
    s.start(idOf('A'), ClockMode::countdown, std::nullopt, localDate(10, 0));
    EXPECT_EQ(s.snapshot().session->duration, 420.0);
    s.start(idOf('A'), ClockMode::countdown, 3, localDate(10, 0));
    EXPECT_EQ(s.snapshot().session->duration, 180.0);
    s.start(idOf('A'), ClockMode::stopwatch, std::nullopt, localDate(10, 0));
    EXPECT_EQ(s.snapshot().session->duration, std::nullopt);
    EXPECT_EQ(s.snapshot().menuBarEntry, false);
}

// The clock timer wakes the process only while a tick can change something.
TEST_F(StoreTest, TheClockRunsOnlyWhileATickCanChangeSomething) {
    seed(twoOpen());
    AppStore& s = open(/*ticking*/ true);
    EXPECT_FALSE(s.isClockTicking()) << "nothing running, no reminder, nothing shown";
    time.advance(5);
    EXPECT_EQ(s.clock().now(), localDate(10, 0)) << "the resting clock keeps its moment";

    // A countdown started from rest still ends on its second.
    s.start(idOf('A'), ClockMode::countdown, 1, time.now());  // 10:00:05
    EXPECT_TRUE(s.isClockTicking());
    // Started at 10:00:05, the countdown ends at 10:01:05. This step reaches 10:01:04, one second
    // short, so a start counted from the resting clock's 10:00:00 would already have expired.
    time.advance(59);
    EXPECT_EQ(s.snapshot().session->phase, ClockPhase::running);
    time.advance(1);
    EXPECT_EQ(s.snapshot().session->phase, ClockPhase::expired);
    EXPECT_FALSE(s.isClockTicking()) << "an expired countdown has nothing left to advance";

    s.stop();
    s.start(idOf('B'), ClockMode::stopwatch, std::nullopt, time.now());
    EXPECT_TRUE(s.isClockTicking());
    s.pause(time.now());
    EXPECT_FALSE(s.isClockTicking()) << "a paused stopwatch shows a fixed figure";
    s.resume(time.now());
    EXPECT_TRUE(s.isClockTicking());
    s.stop();
    EXPECT_FALSE(s.isClockTicking());

    // A reminder keeps the clock running (it becomes due on a tick); removing it lets it rest.
    ASSERT_TRUE(s.setReminder(idOf('A'), localDate(11, 0), time.now()));
    EXPECT_TRUE(s.isClockTicking());
    ASSERT_TRUE(s.removeReminder(idOf('A')));
    EXPECT_FALSE(s.isClockTicking());

    // A view that shows the time sees the present at once, then every second.
    time.advance(100);
    // The 100 seconds passed while the clock rested, so it is behind here. Unless showing the time
    // refreshed it at once, the view would show an old moment until the next tick.
    s.setTimeShown(true);
    EXPECT_EQ(s.clock().now(), time.now());
    EXPECT_TRUE(s.isClockTicking());
    time.advance(1);
    EXPECT_EQ(s.clock().now(), time.now());
    s.setTimeShown(false);
    EXPECT_FALSE(s.isClockTicking());
}

TEST_F(StoreTest, AStoreThatDoesNotTickNeverStartsItsClock) {
    seed(twoOpen());
    AppStore& s = open(/*ticking*/ false);
    // A running stopwatch and a shown time are each enough to start the clock of a ticking store,
    // as the test above shows. Here neither may, and no timer may be left active.
    s.start(idOf('A'), ClockMode::stopwatch, std::nullopt, time.now());
    s.setTimeShown(true);
    EXPECT_FALSE(s.isClockTicking());
    EXPECT_EQ(time.activeTimerCount(), 0);
}
