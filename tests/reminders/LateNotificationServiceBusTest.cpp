// The desktop's notification service taken as the permission it is on Linux: when it is
// not on the bus (a daemon started after the app at login, one restarting) the reminders
// still ahead stay scheduled, the panel says the menu-bar alert still rings, and when the
// service comes (or comes back) the settings are read again and the reminders are shown
// when they fall due. Through the real centre on a private session bus.
#include "tests/reminders/ReminderBusFixture.h"

namespace quillon::test {
namespace {

class LateNotificationServiceBusTest : public ReminderBusFixture {
protected:
    static constexpr int kReminders = 12;

    // Reminders a few minutes apart, the first at 9:10.
    QList<QUuid> remindMany() {
        QList<QUuid> ids;
        for (int i = 0; i < kReminders; ++i) ids.append(remind(QStringLiteral("提醒 %1").arg(i), utc(9, 10 + i)));
        return ids;
    }
    bool warned() const {
        const std::optional<QString> warning = app.store->reminderDeliveryWarning();
        // The menu-bar alert still rings, whatever the desktop shows.
        return warning && warning->contains(QStringLiteral("菜单栏提醒"));
    }
    bool settingsReadWith(const QString& authorization) {
        const auto entries = logs.entries(QStringLiteral("notification"));
        return std::any_of(entries.cbegin(), entries.cend(), [&](const LogEntry& entry) {
            return entry.event == QStringLiteral("reminder.settings") &&
                   entry.fields.at(QStringLiteral("authorization")) == authorization;
        });
    }
};

TEST_F(LateNotificationServiceBusTest, RemindersAheadSurviveAStartWithoutTheServiceAndAreShownOnceItComes) {
    ASSERT_TRUE(serve());
    start();
    const QList<QUuid> ids = remindMany();
    ASSERT_TRUE(pump([&] { return scheduledOf(ids) == kReminders; }));
    quit();

    // The next start finds no service on the bus.
    ASSERT_TRUE(stopServing());
    start();
    ASSERT_TRUE(pump([&] { return warned(); }));
    settle();
    EXPECT_EQ(scheduledOf(ids), kReminders);

    // The daemon comes up: read again, and nothing stands in the way any more.
    ASSERT_TRUE(serve());
    ASSERT_TRUE(pump([&] { return !app.store->reminderDeliveryWarning().has_value(); }));
    EXPECT_TRUE(settingsReadWith(QStringLiteral("2")));
    time.advance(10 * 60);
    ASSERT_TRUE(pump([&] { return notifyCalls() == 1; }));
    EXPECT_EQ(service.shown.first().body, QStringLiteral("提醒 0"));
    EXPECT_TRUE(pump([&] { return scheduledOf(ids) == kReminders - 1; }));
}

TEST_F(LateNotificationServiceBusTest, AFirstStartWithoutTheServiceSchedulesEveryReminderAhead) {
    // To-dos with reminders, and no pending file (the first start, or a lost file).
    ASSERT_TRUE(serve());
    start();
    const QList<QUuid> ids = remindMany();
    ASSERT_TRUE(pump([&] { return scheduledOf(ids) == kReminders; }));
    quit();
    ASSERT_TRUE(QFile::remove(pendingFile()));
    ASSERT_TRUE(stopServing());

    start();
    ASSERT_TRUE(pump([&] { return scheduledOf(ids) == kReminders; }));
    EXPECT_TRUE(warned());
    // The first falls due while the service is still away: the panel keeps its warning.
    time.advance(10 * 60);
    settle();
    EXPECT_EQ(notifyCalls(), 0);

    ASSERT_TRUE(serve());
    time.advance(60);
    ASSERT_TRUE(pump([&] { return notifyCalls() >= 1 && service.shown.last().body == QStringLiteral("提醒 1"); }));
}

TEST_F(LateNotificationServiceBusTest, AServiceThatGoesAndComesBackIsFollowedAndNothingAheadIsLost) {
    ASSERT_TRUE(serve());
    start();
    const QUuid first = remind(QStringLiteral("交房租"), utc(9, 10));
    ASSERT_TRUE(pump([&] { return scheduled(first) && !app.store->reminderDeliveryWarning(); }));

    // Gone: read again, and the panel says so; the reminder stays, and one saved now is kept too.
    ASSERT_TRUE(stopServing());
    ASSERT_TRUE(pump([&] { return warned(); }));
    EXPECT_TRUE(settingsReadWith(QStringLiteral("1")));
    const QUuid second = remind(QStringLiteral("取快递"), utc(9, 20));
    ASSERT_TRUE(pump([&] { return scheduled(second); }));
    EXPECT_TRUE(scheduled(first));

    // Back: read again, the warning goes, and both are shown when they fall due.
    ASSERT_TRUE(serve());
    ASSERT_TRUE(pump([&] { return !app.store->reminderDeliveryWarning().has_value(); }));
    time.advance(10 * 60);
    ASSERT_TRUE(pump([&] { return notifyCalls() == 1; }));
    time.advance(10 * 60);
    ASSERT_TRUE(pump([&] { return notifyCalls() == 2; }));
    EXPECT_EQ(service.shown.last().body, QStringLiteral("取快递"));
}

// A reminder that falls due while the service is away (a daemon restarting, or not yet
// started) cannot be shown then; the menu bar rings meanwhile. However long the service
// stays away, and also when the app starts again meanwhile, the reminder is shown once
// when the service is back.
class ReminderDueWhileTheServiceIsAwayTest : public LateNotificationServiceBusTest,
                                             public ::testing::WithParamInterface<bool> {};

TEST_P(ReminderDueWhileTheServiceIsAwayTest, IsShownOnceWhenTheServiceIsBack) {
    const bool restartedMeanwhile = GetParam();
    ASSERT_TRUE(serve());
    start();
    const QUuid id = remind(QStringLiteral("交房租"), utc(9, 10));
    ASSERT_TRUE(pump([&] { return scheduled(id); }));

    ASSERT_TRUE(stopServing());
    ASSERT_TRUE(pump([&] { return warned(); }));
    // An hour without the service, the centre settling after each quarter.
    for (int quarter = 0; quarter < 4; ++quarter) {
        time.advance(15 * 60);
        ASSERT_TRUE(pump([&] { return app.center->deliveriesUnderWay() == 0; }));
    }
    if (restartedMeanwhile) {
        quit();
        start();
        ASSERT_TRUE(pump([&] { return warned() && app.center->deliveriesUnderWay() == 0; }));
    }
    EXPECT_EQ(notifyCalls(), 0);

    ASSERT_TRUE(serve());
    ASSERT_TRUE(pump([&] { return notifyCalls() == 1; }));
    EXPECT_EQ(service.shown.first().body, QStringLiteral("交房租"));
    settle();
    EXPECT_EQ(notifyCalls(), 1);
    EXPECT_FALSE(app.store->reminderDeliveryWarning().has_value());
}

INSTANTIATE_TEST_SUITE_P(AppKeptRunningOrRestarted, ReminderDueWhileTheServiceIsAwayTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "AppRestartedMeanwhile" : "AppKeptRunning");
                         });

// The warning that a reminder could not be shown speaks of the service that failed: once
// the service has come back (a daemon restarted), it goes, also when there is nothing
// left to show again.
enum class FailedDelivery { dueWhileAwayThenDone, refusedThenRestarted };

class DeliveryWarningAfterTheServiceIsBackTest : public LateNotificationServiceBusTest,
                                                 public ::testing::WithParamInterface<FailedDelivery> {};

TEST_P(DeliveryWarningAfterTheServiceIsBackTest, GoesOnceTheServiceIsBack) {
    ASSERT_TRUE(serve());
    start();
    const QUuid id = remind(QStringLiteral("交房租"), utc(9, 10));
    ASSERT_TRUE(pump([&] { return scheduled(id); }));
    const auto failedToShow = [&] {
        const std::optional<QString> warning = app.store->reminderDeliveryWarning();
        return warning && warning->contains(QStringLiteral("未能显示"));
    };

    if (GetParam() == FailedDelivery::dueWhileAwayThenDone) {
        ASSERT_TRUE(stopServing());
        ASSERT_TRUE(pump([&] { return warned(); }));
        time.advance(10 * 60);
        ASSERT_TRUE(pump([&] { return app.center->deliveriesUnderWay() == 0; }));
        // Done before the service is back: nothing of it is to be shown any more.
        app.store->complete(app.store->snapshot().active.last());
        ASSERT_TRUE(pump([&] { return !scheduled(id); }));
    } else {
        service.failNotify = true;
        time.advance(10 * 60);
        ASSERT_TRUE(pump(failedToShow));
        // The daemon restarts, and shows what it is given from now on.
        ASSERT_TRUE(stopServing());
        service.failNotify = false;
    }

    ASSERT_TRUE(serve());
    ASSERT_TRUE(pump([&] { return !app.store->reminderDeliveryWarning().has_value(); }))
        << app.store->reminderDeliveryWarning().value_or(QString()).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, DeliveryWarningAfterTheServiceIsBackTest,
                         ::testing::Values(FailedDelivery::dueWhileAwayThenDone, FailedDelivery::refusedThenRestarted),
                         [](const ::testing::TestParamInfo<FailedDelivery>& info) {
                             return std::string(info.param == FailedDelivery::dueWhileAwayThenDone
                                                    ? "DueWhileAwayThenDone"
                                                    : "RefusedThenRestarted");
                         });

}  // namespace
}  // namespace quillon::test
