/*
 * Drives the to-do sound coordinator with successive snapshots of due reminders and the clock
 * session, and checks when a real ModuleSoundPlayer starts or stops an alert. The first update
 * sets the baseline, so tests that expect a ring begin with an empty one. Later updates ring for
 * causes not seen before and end the alert once no cause remains. Fake sounds collect in one list,
 * whose size is the number of rings started, and a counter records the stops that were announced.
 */
#include <gtest/gtest.h>

#include "platform/audio/FakeSound.h"
#include "preferences/sound/TodoReminderSoundCoordinator.h"
#include "tests/support/LogCapture.h"

using namespace quillon;

namespace {

// The player's callbacks use the log capture and the list of made sounds, so both are declared
// before it and outlive it.
class TodoReminderSoundCoordinatorTest : public ::testing::Test {
protected:
    test::LogCapture capture;
    std::vector<std::shared_ptr<FakeSound>> made;
    ModuleSoundPlayer player{QStringLiteral("/data/TodoSounds"), capture.log, [](const QString&) { return nullptr; },
                             [this](ReminderMusic music) -> SoundPlaybackPointer {
                                 made.push_back(std::make_shared<FakeSound>(caseName(music)));
                                 return made.back();
                             }};
    TodoReminderSoundCoordinator coordinator;
    Preferences preferences;
    int alertStoppedCalls = 0;

    void SetUp() override {
        player.onAlertStopped = [this] { ++alertStoppedCalls; };
    }

    // Each call gets a new item id and, by default, a new revision, so two calls count as two
    // separate reminders.
    static TodoItem due(QUuid revision = QUuid::createUuid()) {
        TodoItem item;
        item.id = QUuid::createUuid();
        item.title = QStringLiteral("Call back");
        item.reminder = TodoReminder{revision, Date(800000000.0)};
        return item;
    }
    static ClockSession countdown(ClockPhase phase, QUuid id = QUuid::createUuid()) {
        ClockSession session;
        session.id = id;
        session.itemID = QUuid::createUuid();
        session.mode = ClockMode::countdown;
        session.phase = phase;
        session.duration = 1500;
        return session;
    }
    void update(const QList<TodoItem>& pending, std::optional<ClockSession> session = std::nullopt) {
        coordinator.update(pending, session, preferences, player);
    }
};

TEST_F(TodoReminderSoundCoordinatorTest, WhatIsDueAtLaunchNeverRingsALaterReminderDoes) {
    const QList<TodoItem> atLaunch{due(), due(), due()};
    update(atLaunch);
    update(atLaunch);
    EXPECT_TRUE(made.empty());

    // The three known reminders stay silent and the fourth starts a single sound.
    update(atLaunch + QList<TodoItem>{due()});
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(player.source(), SoundSource::alert(kTodoReminderOccasion));
    EXPECT_EQ(capture.last("sound", "playback.started").fields.at("source"), "todo_reminder");
}

TEST_F(TodoReminderSoundCoordinatorTest, ADisabledSoundDoesNotRingAndEnablingLaterDoesNotCatchUp) {
    update({});
    preferences.todoSound.enabled = false;
    const TodoItem first = due();
    // The reminder is noted as seen even though the sound is off, which is why switching the sound
    // on later does not ring for it.
    update({first});
    EXPECT_TRUE(made.empty());
    preferences.todoSound.enabled = true;
    update({first});
    EXPECT_TRUE(made.empty());
}

TEST_F(TodoReminderSoundCoordinatorTest, TheAlertRingsForEveryCauseAndStopsWhenNoneIsLeft) {
    preferences.todoSound.ringingMode = RingingMode::continuous;
    update({});
    const TodoItem first = due();
    const TodoItem second = due();
    update({first});
    update({first, second});
    ASSERT_EQ(made.size(), 1u) << "a ringing alert is not restarted";
    EXPECT_EQ(made[0]->playCalls, 1);

    update({second});  // the first was completed
    EXPECT_TRUE(player.isAlerting());
    EXPECT_EQ(alertStoppedCalls, 0);

    // The last cause is gone, so the alert is stopped and announced once. The further empty update
    // must not announce it again.
    update({});
    EXPECT_FALSE(player.source());
    EXPECT_EQ(made[0]->stopCalls, 1);
    EXPECT_EQ(alertStoppedCalls, 1);
    update({});
    EXPECT_EQ(alertStoppedCalls, 1);
}

TEST_F(TodoReminderSoundCoordinatorTest, AnExpiredCountdownRingsOncePerSession) {
    update({});
    const ClockSession running = countdown(ClockPhase::running);
    update({}, running);
    EXPECT_TRUE(made.empty());
    // Copying the running session keeps its id, so this is the same countdown reaching its end.
    ClockSession expired = running;
    expired.phase = ClockPhase::expired;
    update({}, expired);
    ASSERT_EQ(made.size(), 1u);
    // Ending the sound first matters: a ringing alert is not restarted, so a wrong second ring
    // would otherwise go unnoticed.
    made[0]->finish();
    update({}, expired);
    update({}, expired);
    EXPECT_EQ(made.size(), 1u) << "the same expired session does not ring again";

    // A new session id is a new cause, even though the previous snapshot was also an expired
    // countdown.
    update({}, countdown(ClockPhase::expired));
    EXPECT_EQ(made.size(), 2u);

    // A stopwatch never rings.
    ClockSession stopwatch = countdown(ClockPhase::expired);
    stopwatch.mode = ClockMode::stopwatch;
    made[1]->finish();
    update({}, stopwatch);
    EXPECT_EQ(made.size(), 2u);
}

TEST_F(TodoReminderSoundCoordinatorTest, ASingleRingThatEndedIsNeitherStoppedNorAnnounced) {
    update({});
    const TodoItem first = due();
    update({first});
    // The sound has played out, so when its reminder goes away there is nothing left to stop or to
    // announce.
    made[0]->finish();
    update({});
    EXPECT_EQ(made[0]->stopCalls, 0);
    EXPECT_EQ(alertStoppedCalls, 0);
}

TEST_F(TodoReminderSoundCoordinatorTest, AfterTheUserStopsTheAlertANewArrivalRingsAgain) {
    preferences.todoSound.ringingMode = RingingMode::continuous;
    update({});
    const TodoItem first = due();
    update({first});
    // A direct stop does not go through onAlertStopped, and the reminder that is still due must
    // not start the sound again.
    player.stop();  // the panel's stop control
    update({first});
    EXPECT_EQ(made.size(), 1u);
    EXPECT_EQ(alertStoppedCalls, 0);

    const TodoItem second = due();
    // The first reminder was silenced, so the second alone causes this new ring, and completing
    // the first later cannot end it.
    update({first, second});
    EXPECT_EQ(made.size(), 2u);
    EXPECT_TRUE(player.isAlerting());

    // Completing the first, already silenced one does not end the alert for the second.
    update({second});
    EXPECT_TRUE(player.isAlerting());
}

TEST_F(TodoReminderSoundCoordinatorTest, ASnoozedReminderRingsAgainAReturningOneDoesNot) {
    update({});
    TodoItem item = due();
    update({item});
    made[0]->finish();
    update({});  // snoozed: no longer due
    update({item});
    EXPECT_EQ(made.size(), 1u) << "the same revision coming back does not ring again";

    // The item id is unchanged. The new revision is what makes this a fresh cause, so rescheduling
    // has to change the revision to ring again.
    item.reminder->revision = QUuid::createUuid();  // falls due again after the snooze
    update({item});
    EXPECT_EQ(made.size(), 2u);
}

}  // namespace
