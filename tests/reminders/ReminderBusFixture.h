#pragma once
// Runs of the app's reminder parts (to-do store, real notification centre, system
// integration, wiring) against a notification service on a private session bus, with
// the pending file in a folder of the test's own and the time faked. The service can
// come onto the bus, and leave it, whenever the test says; a run ends as the app quits.
#include <QFile>
#include <QTest>
#include <memory>

#include "platform/notifications/DBusNotificationServer.h"
#include "platform/notifications/DesktopNotificationCenter.h"
#include "reminders/system/SystemIntegration.h"
#include "reminders/wiring/TodoReminderWiring.h"
#include "tests/reminders/NotificationBusService.h"
#include "tests/reminders/ReminderTestSupport.h"
#include "tests/support/PrivateSessionBus.h"
#include "tests/support/TempFolders.h"

namespace quillon::test {

class ReminderBusFixture : public ::testing::Test {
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
    std::unique_ptr<QDBusConnection> serviceBus;

    // The bus, with the service's connection and object on it, but not yet its name.
    void SetUp() override {
        QString reason;
        if (!bus.start(&reason)) GTEST_SKIP() << reason.toStdString();
        serviceBus = std::make_unique<QDBusConnection>(bus.connect(QStringLiteral("service")));
        service.setConnection(serviceBus.get());
        ASSERT_TRUE(serviceBus->registerObject(DBusNotificationServer::kPath, &service,
                                               QDBusConnection::ExportAllSlots));
    }
    void TearDown() override { quit(); }

    // The service takes its name on the bus (it comes), or gives it up (it goes).
    bool serve() { return serviceBus->registerService(DBusNotificationServer::kService); }
    bool stopServing() { return serviceBus->unregisterService(DBusNotificationServer::kService); }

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

    QByteArray pendingBytes() const {
        QFile file(pendingFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    bool scheduled(const QUuid& id) const {
        return pendingBytes().contains(todoReminderFormat::identifier(id).toUtf8());
    }
    // Whether the pending file holds the reminder of `id` for `date` (not only some
    // request of the to-do, such as one kept to be shown again).
    bool scheduledFor(const QUuid& id, Date date) const {
        const auto pending = PendingNotificationFile::decode(pendingBytes());
        if (!pending) return false;
        return std::any_of(pending->cbegin(), pending->cend(), [&](const PendingNotification& entry) {
            const auto reminder = todoReminderFormat::decode(entry.request);
            return reminder && reminder->itemID == id && reminder->reminder.date == date;
        });
    }
    // How many of `ids` the pending file holds.
    int scheduledOf(const QList<QUuid>& ids) const {
        const QByteArray bytes = pendingBytes();
        return int(std::count_if(ids.cbegin(), ids.cend(), [&](const QUuid& id) {
            return bytes.contains(todoReminderFormat::identifier(id).toUtf8());
        }));
    }

    int notifyCalls() const { return int(service.calls.count(QStringLiteral("Notify"))); }

    std::optional<Date> reminderDate(const QUuid& id) const {
        for (const TodoItem& item : app.store->snapshot().active) {
            if (item.id == id && item.reminder) return item.reminder->date;
        }
        return std::nullopt;
    }
};

}  // namespace quillon::test
