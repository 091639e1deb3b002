/*
 * Follows a focus and the rest after it through the store, and compares state, saved copy,
 * records, texts, reminder and log along the way. The tests start from saved lengths of 25 and 5
 * minutes, and startFocus() has to come first, since it creates the session that pause(), resume()
 * and stop() work on. From there advanceTo() lets the ticks run up to a moment, while setNow()
 * moves the clock without them, as after sleep or a changed clock. The last test asks when the
 * tick itself may stop.
 */
#include "tests/pomodoro/PomodoroFixture.h"

using namespace quillon;
using namespace quillon::test;

namespace {

class PomodoroStoreCycleTest : public PomodoroStoreFixture {
protected:
    // Built before completions, which is declared below it, so the store must not report a
    // completion while it is being made. The tests bring completions about later, by moving time.
    std::unique_ptr<PomodoroStore> store = makeStoreWithLengths(25, 5);
    std::vector<PomodoroKind> completions;

    // The lengths are written to the file first, because the store takes them from there when it
    // loads. Calling makeStore() before writeState() would leave the new store without them.
    std::unique_ptr<PomodoroStore> makeStoreWithLengths(qint64 focus, qint64 rest) {
        PomodoroState state;
        state.focus = PomodoroDuration::selecting(focus);
        state.rest = PomodoroDuration::selecting(rest);
        state.hasSelections = true;
        writeState(state);
        auto made = makeStore();
        made->setOnCompletion([this](PomodoroKind kind) { completions.push_back(kind); });
        return made;
    }
    // Reads the optional without a check, so call it while a focus or a rest exists. When a focus
    // ends, the rest's session takes its place; tests that need the old id copy it beforehand.
    const ClockSession& session() { return *store->state().session; }
};

TEST_F(PomodoroStoreCycleTest, AFocusCompletesIntoARestThatEndsInIdle) {
    ASSERT_TRUE(store->startFocus(utc(10, 0)));
    EXPECT_EQ(store->state().kind, PomodoroKind::focus);
    EXPECT_EQ(session().duration, 1500);
    EXPECT_EQ(session().runStartedAt, utc(10, 0));
    EXPECT_EQ(session().mode, ClockMode::countdown);
    EXPECT_EQ(store->state().focusStartedAt, utc(10, 0));
    EXPECT_EQ(savedState(), store->state());
    const QUuid focusItem = session().itemID;

    advanceTo(utc(10, 24, 59));
    EXPECT_EQ(store->state().kind, PomodoroKind::focus);
    EXPECT_TRUE(completions.empty());

    // 25 minutes are 1500 s, so the focus runs out at exactly 10:25:00. That tick adds the record,
    // empties focusPeriods and focusStartedAt, and opens a session with a new id and 5 × 60 = 300
    // s.
    advanceTo(utc(10, 25));
    ASSERT_EQ(store->state().records.size(), 1);
    const PomodoroRecord& record = store->state().records.front();
    EXPECT_EQ(record, (PomodoroRecord{focusItem, utc(10, 0), utc(10, 25), {{utc(10, 0), utc(10, 25)}}, true}));
    EXPECT_EQ(store->state().kind, PomodoroKind::rest);
    EXPECT_EQ(session().runStartedAt, utc(10, 25));
    EXPECT_EQ(session().duration, 300);
    EXPECT_NE(session().itemID, focusItem);
    EXPECT_TRUE(store->state().focusPeriods.isEmpty());
    EXPECT_FALSE(store->state().focusStartedAt);
    EXPECT_EQ(store->feedback(), "已完成 25 分钟专注");
    ASSERT_TRUE(store->completionReminder());
    EXPECT_EQ(store->completionReminder()->kind, PomodoroKind::focus);
    EXPECT_EQ(completions, std::vector<PomodoroKind>{PomodoroKind::focus});
    EXPECT_EQ(savedState(), store->state());

    advanceTo(utc(10, 25, 3));
    EXPECT_FALSE(store->feedback()) << "the text lasts three seconds from the focus end";

    // Kept for comparison: the end of the rest must bring a reminder with an id of its own, not
    // the focus's reminder with another kind.
    const QUuid focusReminder = store->completionReminder()->id;
    advanceTo(utc(10, 29, 59));
    EXPECT_EQ(store->state().kind, PomodoroKind::rest);
    advanceTo(utc(10, 30));
    EXPECT_FALSE(store->state().session);
    EXPECT_EQ(store->state().kind, PomodoroKind::focus);
    EXPECT_EQ(store->state().records.size(), 1) << "a rest leaves no record";
    EXPECT_EQ(store->completionReminder()->kind, PomodoroKind::rest);
    EXPECT_NE(store->completionReminder()->id, focusReminder);
    EXPECT_EQ(store->feedback(), "休息已结束");
    EXPECT_EQ(completions, (std::vector<PomodoroKind>{PomodoroKind::focus, PomodoroKind::rest}));

    // Half an hour of ticks leaves two entries, because a tick is logged when it changes the
    // state, here at 10:25 and at 10:30.
    EXPECT_EQ(events(), (std::vector<std::string>{"load.succeeded", "startFocus(at:).saved", "tick(at:).saved",
                                                  "tick(at:).saved"}));
}

TEST_F(PomodoroStoreCycleTest, SleepingThroughTheEndOfAFocusEndsItWhenItsTimeRanOut) {
    ASSERT_TRUE(store->startFocus(utc(10, 0)));
    advanceTo(utc(10, 10));
    time.setNow(utc(10, 27));  // suspended: no timer fired meanwhile
    store->tick(utc(10, 27));
    EXPECT_EQ(store->state().records.front().endedAt, utc(10, 25));
    EXPECT_EQ(store->state().kind, PomodoroKind::rest);
    EXPECT_EQ(session().runStartedAt, utc(10, 25));
    // The rest counts from the end of the focus, not from the waking: at 10:27 two of its five
    // minutes are gone.
    EXPECT_EQ(store->displayTime(), "03:00");
    EXPECT_FALSE(store->feedback()) << "a completion noticed two minutes late is not announced in the panel";
    EXPECT_EQ(store->completionReminder()->kind, PomodoroKind::focus);
    EXPECT_EQ(completions, std::vector<PomodoroKind>{PomodoroKind::focus});
}

TEST_F(PomodoroStoreCycleTest, WakingAfterTheRestWouldHaveEndedSkipsIt) {
    ASSERT_TRUE(store->startFocus(utc(10, 0)));
    // The jump passes both the end of the focus at 10:25 and the end its rest would have had at
    // 10:30, so the next tick goes straight to idle. The focus still gets its record with the true
    // end, but the rest alone is announced: one completion arrives, not two.
    time.setNow(utc(10, 40));
    time.advance(1);
    EXPECT_FALSE(store->state().session);
    EXPECT_EQ(store->state().kind, PomodoroKind::focus);
    ASSERT_EQ(store->state().records.size(), 1);
    EXPECT_TRUE(store->state().records.front().completed);
    EXPECT_EQ(store->state().records.front().endedAt, utc(10, 25));
    EXPECT_EQ(store->completionReminder()->kind, PomodoroKind::rest);
    // Unlike the late focus in the test above, the rest's text does appear here, although 10:30 is
    // already ten minutes past.
    EXPECT_EQ(store->feedback(), "休息已结束");
    EXPECT_EQ(completions, std::vector<PomodoroKind>{PomodoroKind::rest});
}

TEST_F(PomodoroStoreCycleTest, PauseAndResumeSplitTheFocusIntoStretches) {
    ASSERT_TRUE(store->startFocus(utc(10, 0)));
    advanceTo(utc(10, 5));
    store->pause();
    EXPECT_EQ(session().phase, ClockPhase::paused);
    EXPECT_EQ(session().elapsedBeforeRun, 300);
    EXPECT_FALSE(session().runStartedAt);
    EXPECT_EQ(store->state().focusPeriods, (QList<PomodoroPeriod>{{utc(10, 0), utc(10, 5)}}));

    advanceTo(utc(10, 30));
    EXPECT_EQ(store->state().kind, PomodoroKind::focus) << "a paused session never completes";
    EXPECT_EQ(store->displayTime(), "20:00");

    // resume() goes by the moment it is given, even one before the time the clock has reached, so
    // now() moves back to 10:08. 300 of 1500 s have run, which leaves 1200 s and puts the end at
    // 10:28.
    store->resume(utc(10, 8));
    EXPECT_EQ(store->now(), utc(10, 8));
    EXPECT_EQ(session().runStartedAt, utc(10, 8));
    EXPECT_EQ(session().elapsedBeforeRun, 300);
    EXPECT_EQ(store->state().focusPeriods.size(), 1) << "resuming adds no period";

    store->tick(utc(10, 28));
    ASSERT_EQ(store->state().records.size(), 1);
    // The pause from 10:05 to 10:08 falls between the two periods, which add up to 5 + 20 = 25
    // minutes.
    EXPECT_EQ(store->state().records.front().periods,
              (QList<PomodoroPeriod>{{utc(10, 0), utc(10, 5)}, {utc(10, 8), utc(10, 28)}}));
    EXPECT_EQ(store->state().records.front().startedAt, utc(10, 0));
}

TEST_F(PomodoroStoreCycleTest, ARestPausesWithoutAddingFocusTime) {
    ASSERT_TRUE(store->startFocus(utc(10, 0)));
    advanceTo(utc(10, 26));
    // At 10:26 the rest has run for 60 s, which leaves 04:00. In a focus the same call closes a
    // period; here focusPeriods must stay empty, or the rest would count as focus time.
    store->pause();
    EXPECT_EQ(store->state().kind, PomodoroKind::rest);
    EXPECT_EQ(session().phase, ClockPhase::paused);
    EXPECT_EQ(session().elapsedBeforeRun, 60);
    EXPECT_TRUE(store->state().focusPeriods.isEmpty());
    EXPECT_EQ(store->menuText(), "休息 04:00 暂停");
}

TEST_F(PomodoroStoreCycleTest, PausingWhenTheTimeIsUpCompletesAndLeavesTheRestRunning) {
    ASSERT_TRUE(store->startFocus(utc(10, 0)));
    time.setNow(utc(10, 25));
    // pause() first settles a session whose time is up. The focus completes, and the pause does
    // not carry over to the rest that has just begun.
    store->pause(utc(10, 25));
    EXPECT_EQ(store->state().kind, PomodoroKind::rest);
    EXPECT_EQ(session().phase, ClockPhase::running);
    EXPECT_EQ(completions, std::vector<PomodoroKind>{PomodoroKind::focus});
}

TEST_F(PomodoroStoreCycleTest, RepeatedPausesAndResumesDoNothing) {
    ASSERT_TRUE(store->startFocus(utc(10, 0)));
    // A resume while running, a pause while paused and a start beside an existing session change
    // nothing and write nothing. The log therefore holds the load, the start and the first pause.
    store->resume(utc(10, 1));
    store->pause(utc(10, 2));
    const PomodoroState paused = store->state();
    store->pause(utc(10, 3));
    EXPECT_EQ(store->state(), paused);
    EXPECT_FALSE(store->startFocus(utc(10, 3))) << "a session exists";
    EXPECT_EQ(events(), (std::vector<std::string>{"load.succeeded", "startFocus(at:).saved", "pause(at:).saved"}));
}

TEST_F(PomodoroStoreCycleTest, StoppingAFocusEarlyKeepsTheTimeItRan) {
    ASSERT_TRUE(store->startFocus(utc(10, 0)));
    const QUuid item = session().itemID;
    advanceTo(utc(10, 12, 30));
    // A focus stopped early is recorded with the 12:30 it ran and marked as not completed, and the
    // completion callback stays silent. The text lasts three seconds, so it is there at 10:12:32
    // and gone at 10:12:33.
    store->stop(item);
    EXPECT_FALSE(store->state().session);
    ASSERT_EQ(store->state().records.size(), 1);
    EXPECT_EQ(store->state().records.front(),
              (PomodoroRecord{item, utc(10, 0), utc(10, 12, 30), {{utc(10, 0), utc(10, 12, 30)}}, false}));
    EXPECT_EQ(store->feedback(), "本次专注已结束");
    EXPECT_TRUE(completions.empty());
    advanceTo(utc(10, 12, 32));
    EXPECT_EQ(store->feedback(), "本次专注已结束");
    advanceTo(utc(10, 12, 33));
    EXPECT_FALSE(store->feedback());
    const LogEntry saved = capture.last(PomodoroStore::kModule, "stop(sessionID:at:).saved");
    EXPECT_EQ(saved.fields.at("timer"), "idle");
    EXPECT_EQ(saved.fields.at("previous_timer"), "running");
    EXPECT_EQ(saved.fields.at("record_count"), "1");
}

TEST_F(PomodoroStoreCycleTest, StoppingWhatNeverRanOrARestLeavesNoRecord) {
    ASSERT_TRUE(store->startFocus(utc(10, 0)));
    // Paused at the very moment it started, the focus has run for 0 s. There is no stretch of time
    // to record, so stop() leaves no entry.
    store->pause(utc(10, 0));
    store->stop();
    EXPECT_FALSE(store->state().session);
    EXPECT_TRUE(store->state().records.isEmpty());

    ASSERT_TRUE(store->startFocus(utc(10, 0)));
    advanceTo(utc(10, 26));
    ASSERT_EQ(store->state().kind, PomodoroKind::rest);
    ASSERT_TRUE(store->completionReminder());
    store->stop();
    EXPECT_FALSE(store->state().session);
    EXPECT_EQ(store->state().kind, PomodoroKind::focus);
    EXPECT_EQ(store->state().records.size(), 1) << "only the completed focus";
    EXPECT_EQ(store->feedback(), "本次休息已结束");
    EXPECT_FALSE(store->completionReminder()) << "stopping also ends the ringing";
}

TEST_F(PomodoroStoreCycleTest, AStopConfirmedAfterTheFocusCompletedStopsNothing) {
    ASSERT_TRUE(store->startFocus(utc(10, 0)));
    const QUuid confirmedItem = session().itemID;  // the panel asks for confirmation here
    time.setNow(utc(10, 25, 1));
    // The id names the session that the confirmation was about. stop() first completes the focus
    // that ran out a second ago, which puts a session with another id in its place, so the ids no
    // longer match and nothing is stopped. Without this check a late answer about the focus would
    // end the rest.
    store->stop(confirmedItem, utc(10, 25, 1));
    EXPECT_EQ(store->state().kind, PomodoroKind::rest) << "the rest that followed keeps running";
    EXPECT_EQ(store->feedback(), "已完成 25 分钟专注");
    EXPECT_EQ(events(), (std::vector<std::string>{"load.succeeded", "startFocus(at:).saved", "tick(at:).saved"}));

    store->stop(QUuid::createUuid());
    EXPECT_TRUE(store->state().session);
}

TEST_F(PomodoroStoreCycleTest, StartingCommitsDraftsPlansTheCycleAndClearsTheAnnouncements) {
    ASSERT_TRUE(store->startFocus(utc(10, 0)));
    advanceTo(utc(10, 30));
    ASSERT_TRUE(store->completionReminder());
    ASSERT_TRUE(store->feedback());

    store->beginCustom(PomodoroKind::focus);
    store->editCustom(QStringLiteral("50"), PomodoroKind::focus);
    store->beginCustom(PomodoroKind::rest);
    store->editCustom(QStringLiteral("abc"), PomodoroKind::rest);
    // Both drafts are checked although a focus is starting, because the start fixes both lengths
    // for the cycle. A refusal keeps the drafts, so correcting the rest alone is enough for the
    // next attempt.
    EXPECT_FALSE(store->startFocus(utc(10, 31))) << "an unusable rest draft blocks the start";
    store->editCustom(QStringLiteral("7"), PomodoroKind::rest);

    ASSERT_TRUE(store->startFocus(utc(10, 31)));
    EXPECT_EQ(store->state().focus.minutes, 50);
    EXPECT_FALSE(store->state().focus.draft);
    EXPECT_EQ(store->state().plannedFocusMinutes, 50);
    EXPECT_EQ(store->state().plannedRestMinutes, 7);
    EXPECT_EQ(session().duration, 3000);
    EXPECT_FALSE(store->completionReminder());
    EXPECT_FALSE(store->feedback());

    // Changed during the focus, so it must not reach the running cycle. 10:31 plus 50 minutes is
    // 11:21, and the rest begins there with the planned 7 × 60 = 420 s, not with 1200.
    store->setDefault(20, PomodoroKind::rest);
    advanceTo(utc(11, 21));
    EXPECT_EQ(session().duration, 420) << "the rest keeps the length planned when the cycle started";
}

TEST_F(PomodoroStoreCycleTest, AConfirmationDoesNotOutstayAClockSetBack) {
    ASSERT_TRUE(store->startFocus(utc(10, 0)));
    store->stop();
    ASSERT_EQ(store->feedback(), "本次专注已结束");
    // The text was due to go at 10:00:03. On a clock that now reads 9:00 that deadline is an hour
    // away, and waiting for it alone would leave the text up all that time.
    time.setNow(utc(9, 0));
    time.advance(1);
    EXPECT_FALSE(store->feedback());
}

TEST_F(PomodoroStoreCycleTest, AClockSetBackNeverShrinksTheFocusBelowWhatRan) {
    ASSERT_TRUE(store->startFocus(utc(10, 0)));
    advanceTo(utc(10, 10));
    // The run's start at 10:00 now lies an hour ahead of the clock. The time run is held at 0
    // instead of turning negative, so the display does not climb above 25:00. pause() adds no
    // period either, since it would end before it began.
    time.setNow(utc(9, 0));
    time.advance(1);
    EXPECT_EQ(store->displayTime(), "25:00") << "the running stretch counts nothing before its start";
    store->pause();
    EXPECT_EQ(session().elapsedBeforeRun, 0);
    EXPECT_TRUE(store->state().focusPeriods.isEmpty());
    EXPECT_NO_THROW(store->state().validate());
}

}  // namespace

namespace {

// The tick wakes the process only while it can change something, and what it
// would change still happens on its second.
TEST_F(PomodoroStoreCycleTest, TheTickRunsOnlyWhileItCanChangeSomething) {
    EXPECT_FALSE(store->isTicking()) << "idle, no confirmation, nothing shown";
    advanceTo(utc(10, 5));
    EXPECT_EQ(store->now(), utc(10, 0)) << "the resting clock keeps its moment";

    // The moment is passed in because the store's own now() still reads 10:00. Pausing and
    // resuming at the same 10:05 costs no time, so the focus ends at 10:30 and the rest at 10:35.
    ASSERT_TRUE(store->startFocus(time.now()));
    EXPECT_TRUE(store->isTicking());
    store->pause(time.now());
    EXPECT_TRUE(store->isTicking()) << "a paused session still reads `now` for its resume";
    store->resume(time.now());
    advanceTo(utc(10, 30));
    EXPECT_EQ(completions, std::vector<PomodoroKind>{PomodoroKind::focus}) << "ended on its second";
    advanceTo(utc(10, 35));
    EXPECT_EQ(completions, (std::vector<PomodoroKind>{PomodoroKind::focus, PomodoroKind::rest}));
    EXPECT_TRUE(store->isTicking()) << "the rest's confirmation waits for its deadline";
    // The tick that removes the text is also the last one needed: with no session, no text and no
    // view showing the time, the ticking stops.
    advanceTo(utc(10, 35).addingSeconds(PomodoroStore::kFeedbackLifetime + 1));
    EXPECT_FALSE(store->feedback());
    EXPECT_FALSE(store->isTicking());

    // A view that shows today's figures sees the present at once, then every second.
    advanceTo(utc(11, 0));
    store->setTimeShown(true);
    EXPECT_EQ(store->now(), utc(11, 0));
    advanceTo(utc(11, 0, 1));
    EXPECT_EQ(store->now(), utc(11, 0, 1));
    store->setTimeShown(false);
    EXPECT_FALSE(store->isTicking());
}

}  // namespace
