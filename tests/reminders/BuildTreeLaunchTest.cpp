// The build-tree program (not the installed bundle) schedules no reminder and asks
// nothing of the desktop's notification service: started on a private session bus
// where a notification service listens, it makes no call to it.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <csignal>

#include "platform/notifications/DBusNotificationServer.h"
#include "tests/reminders/NotificationBusService.h"
#include "tests/support/PrivateSessionBus.h"
#include "tests/support/TempFolders.h"

namespace quillon::test {
namespace {

TEST(BuildTreeLaunchTest, TheBuildTreeProgramMakesNoCallToTheNotificationService) {
#ifndef QUILLON_BUILD_TREE_APP
    GTEST_SKIP() << "the program is not part of this build";
#else
    PrivateSessionBus bus;
    QString reason;
    if (!bus.start(&reason)) GTEST_SKIP() << reason.toStdString();
    QDBusConnection serviceBus = bus.connect(QStringLiteral("service"));
    NotificationBusService service;
    service.setConnection(&serviceBus);
    ASSERT_TRUE(serviceBus.registerObject(DBusNotificationServer::kPath, &service, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(serviceBus.registerService(DBusNotificationServer::kService));

    TempFolder home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), home.path());
    for (const char* name : {"XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"}) {
        const QString folder = home.file(QString::fromLatin1(name));
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        environment.insert(QString::fromLatin1(name), folder);
    }
    environment.remove(QStringLiteral("QUILLON_TEST"));
    QProcess app;
    app.setProcessEnvironment(environment);
    app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    app.start(QStringLiteral(QUILLON_BUILD_TREE_APP), {});
    ASSERT_TRUE(app.waitForStarted(5000));

    // Running, past its launch and the first passes of its loop, with the bus open.
    QTest::qWait(2500);
    ASSERT_EQ(app.state(), QProcess::Running) << "the program stopped: " << app.exitCode();
    EXPECT_TRUE(service.calls.isEmpty()) << service.calls.join(QLatin1Char(',')).toStdString();

    ::kill(pid_t(app.processId()), SIGTERM);
    ASSERT_TRUE(app.waitForFinished(10000));
    EXPECT_EQ(app.exitCode(), 0);
    EXPECT_TRUE(service.calls.isEmpty()) << service.calls.join(QLatin1Char(',')).toStdString();
#endif
}

}  // namespace
}  // namespace quillon::test
