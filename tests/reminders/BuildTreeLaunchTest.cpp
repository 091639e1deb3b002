// The build-tree program (not the installed bundle) schedules no reminder and asks
// nothing of the desktop's notification service: started on a private session bus
// where a notification service listens, it makes no call to it from its start until
// it has ended.
#include <QDBusConnectionInterface>
#include <QDBusReply>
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

// The other connections on the bus (unique names) as the bus lists them.
QStringList othersOnBus(const QDBusConnection& own) {
    const QDBusReply<QStringList> names = own.interface()->registeredServiceNames();
    if (!names.isValid()) return {QStringLiteral("(the bus did not answer: %1)").arg(names.error().message())};
    QStringList others;
    for (const QString& name : names.value()) {
        if (name.startsWith(u':') && name != own.baseService()) others.append(name);
    }
    return others;
}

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

    // Past its launch: the welcome a fresh home gets is decided last, after everything
    // that would ask the notification service (an installed bundle asks as it starts).
    const QString dataHome = home.file(QStringLiteral("XDG_DATA_HOME"));
    const auto welcomeDecided = [&] {
        for (const QString& folder : QDir(dataHome).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (QFile::exists(dataHome + u'/' + folder + QStringLiteral("/welcome.json"))) return true;
        }
        return false;
    };
    ASSERT_TRUE(QTest::qWaitFor(welcomeDecided, 60000))
        << "the program never decided its welcome; state " << app.state() << ", exit code " << app.exitCode();
    ASSERT_EQ(app.state(), QProcess::Running) << "the program stopped: " << app.exitCode();

    ::kill(pid_t(app.processId()), SIGTERM);
    ASSERT_TRUE(app.waitForFinished(30000));
    EXPECT_EQ(app.exitCode(), 0);
    // Everything the program sent has reached the service once the bus has seen its
    // connections close (it reads each to its end first) and the service's own queue is run.
    ASSERT_TRUE(QTest::qWaitFor([&] { return othersOnBus(serviceBus).isEmpty(); }, 30000))
        << "still on the bus: " << othersOnBus(serviceBus).join(u' ').toStdString();
    QCoreApplication::processEvents();
    EXPECT_TRUE(service.calls.isEmpty()) << service.calls.join(QLatin1Char(',')).toStdString();
#endif
}

}  // namespace
}  // namespace quillon::test
