// Starting, pausing, resuming and stopping timers through the panel: what it asks
// first, which page it shows, and what the store (and its file) then hold.
#include "PanelFixture.h"

namespace quillon {
namespace {

using testing::runLaterTurns;

// Sends timer requests to the panel and checks the question it raises, the page it shows and the
// session the store then holds, with time moved by hand. A request either acts at once or parks a
// question in timerConfirmation when a live session would be lost. Confirming removes the question
// immediately but acts one turn later, so these tests call runLaterTurns() before looking at the
// outcome. In that gap the session can still change, and the answer must then be dropped.
class PanelTimers : public testing::PanelTest {};

TEST_F(PanelTimers, StopwatchRunsPausesResumesAndStops) {
    const QUuid id = add(QStringLiteral("写周报"));
    panel->requestTimer(TodoTimerIntent::start(id, ClockMode::stopwatch, std::nullopt));
    ASSERT_FALSE(panel->state().timerConfirmation);  // nothing was running: no question
    ASSERT_TRUE(store->snapshot().session);
    EXPECT_EQ(store->snapshot().session->mode, ClockMode::stopwatch);
    EXPECT_EQ(store->snapshot().session->phase, ClockPhase::running);
    EXPECT_EQ(store->snapshot().session->runStartedAt, time.now());
    EXPECT_EQ(store->clock().now(), time.now());  // the clock and the start are one moment
    EXPECT_EQ(store->snapshot().selectedID, id);
    EXPECT_EQ(stored().session, store->snapshot().session);

    time.advance(75);
    panel->pauseTimer();
    EXPECT_EQ(store->snapshot().session->phase, ClockPhase::paused);
    // Pausing banks the run's 75 seconds in elapsedBeforeRun, which later runs build on.
    EXPECT_EQ(store->snapshot().session->elapsedBeforeRun, 75);
    EXPECT_EQ(stored().session->phase, ClockPhase::paused);

    time.advance(100);  // paused time does not count
    panel->resumeTimer();
    EXPECT_EQ(store->snapshot().session->phase, ClockPhase::running);
    // Resuming begins a new run at the present moment, so the 100 paused seconds fall outside both
    // runs: 75 banked plus 5 new make 80.
    EXPECT_EQ(store->snapshot().session->runStartedAt, time.now());
    time.advance(5);
    EXPECT_EQ(store->snapshot().session->displayedSeconds(time.now()), 80);

    // A paused or running session is ended only after the question.
    panel->stopTimer();
    ASSERT_TRUE(panel->state().timerConfirmation);
    EXPECT_EQ(panel->state().timerConfirmation->title, QStringLiteral("结束本次计时？"));
    EXPECT_TRUE(store->snapshot().session);
    panel->confirmTimerQuestion();
    EXPECT_FALSE(panel->state().timerConfirmation);
    EXPECT_TRUE(store->snapshot().session) << "the answer acts one turn later";
    runLaterTurns();
    EXPECT_FALSE(store->snapshot().session);
    EXPECT_FALSE(stored().session);
    EXPECT_TRUE(panel->state().page.isList());
}

TEST_F(PanelTimers, CountdownFromTheSetUpPageToExpiry) {
    const QUuid id = add(QStringLiteral("专注写作"));
    panel->requestTimer(TodoTimerIntent::configureCountdown(id));
    EXPECT_EQ(panel->state().page, PopoverPage::duration(id));
    EXPECT_FALSE(store->snapshot().session) << "choosing a length starts nothing";
    // The set-up page opens with the preferred length, 25 minutes here.
    EXPECT_EQ(panel->state().countdownSelection, TodoCountdownSelection::seeded(25));

    // The length is passed in minutes and kept in seconds: 90 becomes 5400.
    panel->startCountdown(id, 90);
    EXPECT_TRUE(panel->state().page.isList());
    ASSERT_TRUE(store->snapshot().session);
    EXPECT_EQ(store->snapshot().session->mode, ClockMode::countdown);
    EXPECT_EQ(store->snapshot().session->duration, 90 * 60);
    EXPECT_EQ(stored().session->duration, 90 * 60);

    time.advance(30 * 60);
    // Pausing and resuming splits the countdown into two runs, so expiry has to add them up: 1800
    // + 3601 = 5401 seconds, one more than the duration.
    panel->pauseTimer();
    panel->resumeTimer();
    time.advance(60 * 60 + 1);
    // The tick hands the store the current time, and the store then marks the countdown as
    // expired.
    store->tick(time.now());
    EXPECT_EQ(store->snapshot().session->phase, ClockPhase::expired);

    // An expired countdown stops without a question.
    panel->stopTimer();
    EXPECT_FALSE(panel->state().timerConfirmation);
    EXPECT_FALSE(store->snapshot().session);
    EXPECT_FALSE(stored().session);
}

TEST_F(PanelTimers, PausingJustAfterTheEndExpiresInstead) {
    const QUuid id = add(QStringLiteral("a"));
    panel->startCountdown(id, 1);
    time.setNow(time.now().addingSeconds(61));  // the store's clock has not ticked yet
    // The pause has to compare the time itself: 61 seconds have passed of a 60-second countdown,
    // so the session expires instead of being paused with nothing left.
    panel->pauseTimer();
    EXPECT_EQ(store->snapshot().session->phase, ClockPhase::expired);
}

TEST_F(PanelTimers, CountdownWithoutMinutesTakesThePreferredLength) {
    Preferences preferences = store->preferences();
    preferences.todoMinutes = 30;
    store->setPreferences(preferences);
    const QUuid id = add(QStringLiteral("a"));
    panel->requestTimer(TodoTimerIntent::configureCountdown(id));
    EXPECT_EQ(panel->state().countdownSelection, (TodoCountdownSelection{30, 30, true, std::nullopt}));
    panel->requestTimer(TodoTimerIntent::start(id, ClockMode::countdown, std::nullopt));
    EXPECT_EQ(store->snapshot().session->duration, 30 * 60);
}

TEST_F(PanelTimers, SwitchingToACountdownStopsFirstAndKeepsTheSetUpOpen) {
    const QUuid id = add(QStringLiteral("a"));
    panel->requestTimer(TodoTimerIntent::start(id, ClockMode::stopwatch, std::nullopt));
    // A stopwatch is running, so the request raises a question instead of opening the set-up page;
    // the list stays until the answer acts.
    panel->requestTimer(TodoTimerIntent::configureCountdown(id));
    ASSERT_TRUE(panel->state().timerConfirmation);
    EXPECT_EQ(panel->state().timerConfirmation->title, QStringLiteral("切换为倒计时？"));
    EXPECT_TRUE(panel->state().page.isList());

    panel->confirmTimerQuestion();
    runLaterTurns();
    EXPECT_FALSE(store->snapshot().session);
    // Ending the stopwatch normally leads to the list, but this answer also carries the set-up
    // page as its destination, and that page must still be open afterwards.
    EXPECT_EQ(panel->state().page, PopoverPage::duration(id));
}

TEST_F(PanelTimers, AStartedSessionLeavesTheSetUpPage) {
    const QUuid a = add(QStringLiteral("a"));
    const QUuid b = add(QStringLiteral("b"));
    panel->requestTimer(TodoTimerIntent::configureCountdown(a));
    // Some other control starts a stopwatch on another to-do meanwhile.
    store->start(b, ClockMode::stopwatch, std::nullopt, time.now());
    // The panel reacts to the store's session, not just to its own requests. It leaves the set-up
    // page even though the session belongs to another to-do.
    EXPECT_TRUE(panel->state().page.isList());
}

TEST_F(PanelTimers, AStaleAnswerIsDropped) {
    const QUuid id = add(QStringLiteral("a"));
    panel->startCountdown(id, 25);
    panel->stopTimer();
    ASSERT_TRUE(panel->state().timerConfirmation);

    // Paused from the timer card while the question is up: the question goes.
    panel->pauseTimer();
    EXPECT_FALSE(panel->state().timerConfirmation);

    // Answered, then the session changes before the answer acts: nothing is ended.
    panel->stopTimer();
    panel->confirmTimerQuestion();
    // Must come before the later turns. The question was about a paused session and this one is
    // running again, so the answer no longer fits and the timer goes on.
    panel->resumeTimer();
    runLaterTurns();
    ASSERT_TRUE(store->snapshot().session);
    EXPECT_EQ(store->snapshot().session->phase, ClockPhase::running);
}

TEST_F(PanelTimers, ExpiryWhileTheQuestionIsUpClosesIt) {
    const QUuid id = add(QStringLiteral("a"));
    panel->startCountdown(id, 1);
    panel->stopTimer();
    ASSERT_TRUE(panel->state().timerConfirmation);
    // The countdown keeps running behind the question. After 61 of 60 seconds the tick expires it,
    // and since an expired session stops without asking, the question has no purpose left.
    time.advance(61);
    store->tick(time.now());
    EXPECT_FALSE(panel->state().timerConfirmation);
    EXPECT_EQ(store->snapshot().session->phase, ClockPhase::expired);
}

TEST_F(PanelTimers, StoppingWithoutSessionAsksNothing) {
    add(QStringLiteral("a"));
    // There is no session to lose, so the stop goes through without a question.
    panel->requestTimer(TodoTimerIntent::stop());
    EXPECT_FALSE(panel->state().timerConfirmation);
    EXPECT_TRUE(panel->state().page.isList());
    EXPECT_EQ(transitions, 1) << "the stop is still sent, as one content transition";
}

TEST_F(PanelTimers, TheShownPageWithNothingToDoChangesNothing) {
    // The list is already shown and no action is passed, so not even an empty transition may be
    // sent.
    panel->transitionCountdown(PopoverPage::list(), std::nullopt, false);
    EXPECT_EQ(transitions, 0);
}

TEST_F(PanelTimers, CancellingTheQuestionKeepsTheTimer) {
    const QUuid id = add(QStringLiteral("a"));
    panel->requestTimer(TodoTimerIntent::start(id, ClockMode::stopwatch, std::nullopt));
    // The same start again, now with a session running, would throw away the elapsed time, so it
    // asks about restarting.
    panel->requestTimer(TodoTimerIntent::start(id, ClockMode::stopwatch, std::nullopt));
    EXPECT_EQ(panel->state().timerConfirmation->title, QStringLiteral("重新开始本次计时？"));
    // Copied by value, so the later comparison covers the whole session as it was when the
    // question was up.
    const ClockSession before = *store->snapshot().session;
    panel->cancelTimerQuestion();
    // Running the later turns shows that the cancelled question left nothing queued that could
    // still restart the timer.
    runLaterTurns();
    EXPECT_EQ(store->snapshot().session, before);
}

}  // namespace
}  // namespace quillon
