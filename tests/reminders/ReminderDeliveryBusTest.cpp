// Reminders delivered through the real notification centre to a notification
// service on a private session bus, as the installed app runs them: a reminder that
// fell due while the app was not running is shown once when it starts, with its
// answers; one left on screen at quit is withdrawn and shown again at the next start,
// where its answers work; a failing Notify is logged with its code and tried again; a
// reminder removed while its Notify is on the way is closed when the service answers.
#include <QElapsedTimer>

#include "reminders/system/TodoReminderCategory.h"
#include "tests/reminders/ReminderBusFixture.h"

namespace quillon::test {
namespace {

class ReminderDeliveryBusTest : public ReminderBusFixture {
protected:
    void SetUp() override {
        ReminderBusFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(serve());
    }
};

TEST_F(ReminderDeliveryBusTest, AReminderDueWhileTheAppWasClosedIsShownOnceAtStartWithItsAnswers) {
    start();
    const QUuid id = remind(QStringLiteral("给银行回电话"), utc(9, 1));
    ASSERT_TRUE(pump([&] { return scheduled(id); }));
    quit();  // the app is not running at 9:01

    time.advance(10 * 60);
    start();
    ASSERT_TRUE(pump([&] { return notifyCalls() == 1; }));
    const NotificationBusService::Shown& shown = service.shown.first();
    EXPECT_TRUE(shown.body.contains(QStringLiteral("给银行回电话")) || shown.summary.contains(QStringLiteral("给银行回电话")));
    EXPECT_TRUE(shown.actions.contains(todoReminderCategory::kViewAction));
    EXPECT_TRUE(shown.actions.contains(todoReminderCategory::kSnoozeAction));

    // Once: neither later in this run nor at the next start.
    time.advance(120);
    settle();
    EXPECT_EQ(notifyCalls(), 1);
    // The user's answer reaches the to-do.
    service.invoke(101, todoReminderCategory::kViewAction);
    ASSERT_TRUE(pump([&] { return !revealed.isEmpty(); }));
    EXPECT_EQ(revealed.first(), id);

    quit();
    // Answered: taken off the screen (should the service have left it there), not shown again.
    EXPECT_TRUE(service.closed.contains(101u));
    start();
    settle();
    EXPECT_EQ(notifyCalls(), 1);
}

TEST_F(ReminderDeliveryBusTest, AReminderLeftOnScreenAtQuitIsWithdrawnAndShownAgainWhereItsSnoozeWorks) {
    start();
    const QUuid id = remind(QStringLiteral("给银行回电话"), utc(9, 1));
    ASSERT_TRUE(pump([&] { return scheduled(id); }));
    time.advance(60);
    ASSERT_TRUE(pump([&] { return notifyCalls() == 1; }));

    quit();  // the bubble is still on screen, unanswered
    // Closed before the app was gone: its buttons would no longer reach anybody.
    EXPECT_EQ(service.closed, QList<uint>{101u});

    time.advance(5 * 60);
    start();
    ASSERT_TRUE(pump([&] { return notifyCalls() == 2; }));
    EXPECT_TRUE(service.shown.last().body.contains(QStringLiteral("给银行回电话")));
    EXPECT_TRUE(service.shown.last().actions.contains(todoReminderCategory::kSnoozeAction));
    service.invoke(102, todoReminderCategory::kSnoozeAction);
    ASSERT_TRUE(pump([&] { return reminderDate(id) == utc(9, 16) && scheduledFor(id, utc(9, 16)); }));
    time.advance(10 * 60);
    ASSERT_TRUE(pump([&] { return notifyCalls() == 3; }));

    // Shown again once only.
    quit();
    start();
    ASSERT_TRUE(pump([&] { return notifyCalls() == 4; }));  // the snoozed one, left on screen
    settle();
    EXPECT_EQ(notifyCalls(), 4);
}

TEST_F(ReminderDeliveryBusTest, AReminderWhoseNotifyIsAnsweredDuringTheQuitIsClosedAndShownAgain) {
    service.holdNotify = true;
    start();
    const QUuid id = remind(QStringLiteral("取快递"), utc(9, 1));
    ASSERT_TRUE(pump([&] { return scheduled(id); }));
    time.advance(60);
    ASSERT_TRUE(pump([&] { return service.held.size() == 1; }));

    service.holdNotify = false;
    service.releaseHeldAfter(50);
    quit();
    EXPECT_EQ(service.closed, QList<uint>{101u});

    start();
    ASSERT_TRUE(pump([&] { return notifyCalls() == 2; }));
    EXPECT_TRUE(service.shown.last().body.contains(QStringLiteral("取快递")));
}

TEST_F(ReminderDeliveryBusTest, AServiceThatDoesNotAnswerTheCloseHoldsTheQuitUpOnlyBriefly) {
    service.holdClose = true;
    start();
    const QUuid id = remind(QStringLiteral("交房租"), utc(9, 1));
    ASSERT_TRUE(pump([&] { return scheduled(id); }));
    time.advance(60);
    ASSERT_TRUE(pump([&] { return notifyCalls() == 1; }));

    QElapsedTimer quitting;
    quitting.start();
    quit();
    EXPECT_LT(quitting.elapsed(), 2 * DesktopNotificationCenter::kExitWaitMs);
    EXPECT_EQ(service.closed, QList<uint>{101u});

    // The reminder is not lost.
    start();
    ASSERT_TRUE(pump([&] { return notifyCalls() == 2; }));
}

TEST_F(ReminderDeliveryBusTest, AFailingNotifyIsLoggedWithItsCodeShownAsAWarningAndTriedAgain) {
    service.failNotify = true;
    start();
    const QUuid id = remind(QStringLiteral("交房租"), utc(9, 1));
    ASSERT_TRUE(pump([&] { return scheduled(id); }));

    time.advance(61);
    ASSERT_TRUE(pump([&] {
        for (const LogEntry& entry : logs.entries(QStringLiteral("notification"))) {
            if (entry.event == QStringLiteral("reminder.delivery_failed")) return true;
        }
        return false;
    }));
    const LogEntry failed = logs.last(QStringLiteral("notification"), QStringLiteral("reminder.delivery_failed"));
    EXPECT_EQ(failed.fields.at(QStringLiteral("code")), QStringLiteral("2"));
    EXPECT_EQ(failed.fields.at(QStringLiteral("server_error")), NotificationBusService::kFailure);
    EXPECT_EQ(failed.fields.at(QStringLiteral("attempt")), QStringLiteral("1"));
    EXPECT_EQ(failed.fields.at(QStringLiteral("will_retry")), QStringLiteral("true"));
    // The panel's delivery warning says so.
    ASSERT_TRUE(pump([&] { return app.store->reminderDeliveryWarning().has_value(); }));
    EXPECT_TRUE(app.store->reminderDeliveryWarning()->contains(QStringLiteral("未能显示")));

    // The retry reaches a service that works again; the warning goes away.
    service.failNotify = false;
    time.advance(DesktopNotificationCenter::kRetryDelay);
    ASSERT_TRUE(pump([&] { return service.shown.size() == 1; }));
    EXPECT_EQ(notifyCalls(), 2);
    ASSERT_TRUE(pump([&] { return !app.store->reminderDeliveryWarning().has_value(); }));
}

TEST_F(ReminderDeliveryBusTest, RetriesStopAfterAFewAttempts) {
    service.failNotify = true;
    start();
    const QUuid id = remind(QStringLiteral("交房租"), utc(9, 1));
    ASSERT_TRUE(pump([&] { return scheduled(id); }));
    time.advance(61);
    const auto failures = [&] {
        int count = 0;
        for (const LogEntry& entry : logs.entries(QStringLiteral("notification"))) {
            if (entry.event == QStringLiteral("reminder.delivery_failed")) ++count;
        }
        return count;
    };
    for (int attempt = 1; attempt <= DesktopNotificationCenter::kDeliveryRetries; ++attempt) {
        // The failure is handled (and the retry planned) before the time moves on.
        ASSERT_TRUE(pump([&] { return failures() == attempt; })) << attempt;
        EXPECT_EQ(notifyCalls(), attempt);
        logs.outlastRepeatWindow();
        time.advance(DesktopNotificationCenter::kRetryDelay * attempt);
    }
    ASSERT_TRUE(pump([&] { return failures() == DesktopNotificationCenter::kDeliveryRetries + 1; }));
    time.advance(3600);
    settle();
    EXPECT_EQ(notifyCalls(), DesktopNotificationCenter::kDeliveryRetries + 1);
    EXPECT_EQ(logs.last(QStringLiteral("notification"), QStringLiteral("reminder.delivery_failed"))
                  .fields.at(QStringLiteral("will_retry")),
              QStringLiteral("false"));
}

TEST_F(ReminderDeliveryBusTest, AReminderRemovedWhileItsNotifyIsOnTheWayIsClosed) {
    service.holdNotify = true;
    start();
    const QUuid id = remind(QStringLiteral("取快递"), utc(9, 1));
    ASSERT_TRUE(pump([&] { return scheduled(id); }));
    time.advance(61);
    ASSERT_TRUE(pump([&] { return service.held.size() == 1; }));

    ASSERT_TRUE(app.store->removeReminder(id));
    settle();
    service.releaseHeld();
    ASSERT_TRUE(pump([&] { return service.closed.contains(101u); }));
}

}  // namespace
}  // namespace quillon::test
