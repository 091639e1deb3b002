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

}  // namespace
}  // namespace quillon::test
