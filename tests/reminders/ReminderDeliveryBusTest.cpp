// Reminders delivered through the real notification centre to a notification
// service on a private session bus, as the installed app runs them: a reminder that
// fell due while the app was not running is shown once when it starts, with its
// answers; one left on screen at quit is withdrawn and shown again at the next start,
// where its answers work; a failing Notify is logged with its code and tried again; a
// reminder removed while its Notify is on the way is closed when the service answers.
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <memory>

#include "platform/notifications/DBusNotificationServer.h"
#include "platform/notifications/DesktopNotificationCenter.h"
#include "reminders/system/SystemIntegration.h"
#include "reminders/system/TodoReminderCategory.h"
#include "reminders/wiring/TodoReminderWiring.h"
#include "tests/reminders/NotificationBusService.h"
#include "tests/support/PrivateSessionBus.h"
#include "tests/reminders/ReminderTestSupport.h"

namespace quillon::test {
namespace {

class ReminderDeliveryBusTest : public ::testing::Test {
protected:
    // What one run of the app holds; destroyed as the app quits.
    struct Run {
        std::unique_ptr<AppStore> store;
        std::unique_ptr<DesktopNotificationCenter> center;
        std::unique_ptr<SystemIntegration> integration;
        std::unique_ptr<TodoReminderWiring> wiring;
    };

    TempFolder data;
    PrivateSessionBus bus;
    NotificationBusService service;
    FakeTime time{utc(9, 0)};
    LogCapture logs;
    Run app;
    QList<QUuid> revealed;
    int runs = 0;

    void SetUp() override {
        QString reason;
        if (!bus.start(&reason)) GTEST_SKIP() << reason.toStdString();
        serviceBus = std::make_unique<QDBusConnection>(bus.connect(QStringLiteral("service")));
        service.setConnection(serviceBus.get());
        ASSERT_TRUE(serviceBus->registerObject(DBusNotificationServer::kPath, &service,
                                               QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(serviceBus->registerService(DBusNotificationServer::kService));
    }
    void TearDown() override { quit(); }

    QString pendingFile() const { return data.file(DesktopNotificationCenter::kPendingFileName); }

    void start() {
        ++runs;
        app.store = std::make_unique<AppStore>(data.file(QStringLiteral("tasks.sqlite")), false, logs.log, time, time);
        app.center = std::make_unique<DesktopNotificationCenter>(
            std::make_unique<DBusNotificationServer>(bus.connect(QStringLiteral("app-%1").arg(runs))), time, time);
        ASSERT_EQ(app.center->keepPendingIn(pendingFile()), std::nullopt);
        app.integration = std::make_unique<SystemIntegration>(true, *app.center, logs.log);
        app.wiring = std::make_unique<TodoReminderWiring>(
            *app.store, *app.integration, *app.center, time, logs.log,
            TodoReminderWiring::Actions{[] {}, [this](QUuid id, const QString&) { revealed.append(id); }});
    }

    void quit() {
        app.wiring.reset();
        app.integration.reset();
        app.center.reset();
        app.store.reset();
    }

    // Lets the event loop, the bus and the centre's (fake) timers run until `done`.
    bool pump(const std::function<bool()>& done, int milliseconds = 5000) {
        return QTest::qWaitFor(
            [&] {
                time.advance(0);
                return done();
            },
            milliseconds);
    }
    // Runs everything for a while, for checks that something does not happen.
    void settle() {
        pump([] { return false; }, 300);
    }

    QUuid remind(const QString& title, Date date) {
        EXPECT_TRUE(app.store->add(title));
        const QUuid id = app.store->snapshot().active.last().id;
        EXPECT_TRUE(app.store->setReminder(id, date, time.now()));
        return id;
    }

    bool scheduled(const QUuid& id) {
        QFile file(pendingFile());
        return file.open(QIODevice::ReadOnly) && file.readAll().contains(todoReminderFormat::identifier(id).toUtf8());
    }

    int notifyCalls() const { return int(service.calls.count(QStringLiteral("Notify"))); }

    std::optional<Date> reminderDate(const QUuid& id) const {
        for (const TodoItem& item : app.store->snapshot().active) {
            if (item.id == id && item.reminder) return item.reminder->date;
        }
        return std::nullopt;
    }

    std::unique_ptr<QDBusConnection> serviceBus;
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
    ASSERT_TRUE(pump([&] { return reminderDate(id) == utc(9, 16) && scheduled(id); }));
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
