// A bar that starts after the app (waybar started later by the desktop's config) on a
// session bus of the test's own: its watcher's name comes first and its host registers
// a little later. Qt decides once per process, at the first icon, whether a host is
// there, so no icon may be made before one is: the items stay on the first bar until a
// host registers, then go to the tray, and a host (or a whole bar) that goes and comes
// again gets every item again, in Menu Bar order. Its own process and main: Qt's answer
// lasts as long as the process, and the bus must be the session bus before Qt connects.
// The status-notifier icons need an X server (Qt's xcb platform); the test skips without.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "platform/foundation/FakeTime.h"
#include "platform/menubar/StatusButton.h"
#include "platform/menubar/fake/FakeStatusBar.h"
#include "platform/menubar/tray/DesktopTrayHost.h"
#include "platform/menubar/tray/FakeTrayBackground.h"
#include "platform/menubar/tray/SwitchToTrayStatusBar.h"
#include "platform/menubar/tray/TrayStatusBar.h"
#include "tests/platform-menubar/trayitem/StatusNotifierProbe.h"
#include "tests/support/PrivateBusTestMain.h"
#include "tests/support/QStringPrinter.h"

namespace quillon {
namespace {

QString busAddress;
QString trayProgram;

const QString kWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");

bool watcherOnBus() { return QDBusConnection::sessionBus().interface()->isServiceRegistered(kWatcher); }
bool onBus(const QString& service) { return QDBusConnection::sessionBus().interface()->isServiceRegistered(service); }

QImage glyph() {
    QImage image(36, 36, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    image.setDevicePixelRatio(2);
    return image;
}

class TrayLateHostBusTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (busAddress.isEmpty()) GTEST_SKIP() << "no private session bus (dbus-daemon missing)";
        if (QGuiApplication::platformName() != QStringLiteral("xcb")) GTEST_SKIP() << "no X server";
        ASSERT_FALSE(trayProgram.isEmpty());
        ASSERT_TRUE(folder.isValid());
    }
    void TearDown() override {
        bar.reset();
        stopWatcher();
        for (const QString& name : hostConnections) QDBusConnection::disconnectFromBus(name);
    }

    // A bar's watcher whose host has not registered yet.
    void startWatcher() {
        watcher = std::make_unique<QProcess>();
        watcher->start(trayProgram, {QStringLiteral("serve"), folder.filePath(QStringLiteral("items")), QStringLiteral("--no-host")});
        ASSERT_TRUE(watcher->waitForStarted(5000));
        ASSERT_TRUE(QTest::qWaitFor(watcherOnBus, 10000));
    }
    void stopWatcher() {
        if (!watcher || watcher->state() == QProcess::NotRunning) return;
        watcher->terminate();
        watcher->waitForFinished(5000);
        EXPECT_TRUE(QTest::qWaitFor([] { return !watcherOnBus(); }, 5000));
    }
    // A host registers from a connection of its own; it ends with `dropHost`.
    void registerHost() {
        const QString name = QStringLiteral("host-%1").arg(hostConnections.size() + 1);
        QDBusConnection connection = QDBusConnection::connectToBus(busAddress, name);
        ASSERT_TRUE(connection.isConnected());
        const QString service = QStringLiteral("org.kde.StatusNotifierHost-test-%1").arg(hostConnections.size() + 1);
        ASSERT_TRUE(connection.registerService(service));
        hostConnections.append(name);
        QDBusMessage call = QDBusMessage::createMethodCall(kWatcher, QStringLiteral("/StatusNotifierWatcher"), kWatcher,
                                                           QStringLiteral("RegisterStatusNotifierHost"));
        call << service;
        ASSERT_EQ(connection.call(call).type(), QDBusMessage::ReplyMessage);
    }
    void dropHost() { QDBusConnection::disconnectFromBus(hostConnections.constLast()); }

    QStringList registered() const {
        QFile file(folder.filePath(QStringLiteral("items")));
        if (!file.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    // Lets the app run (its timers on the fake clock) for about `seconds` of real time.
    void run(double seconds) {
        QElapsedTimer elapsed;
        elapsed.start();
        while (elapsed.elapsed() < seconds * 1000) {
            time.advance(0.1);
            QTest::qWait(20);
        }
    }
    bool awaitRegistered(int count) {
        return QTest::qWaitFor([&] {
            time.advance(0.1);
            return registered().size() >= count;
        }, 15000);
    }
    // The tooltips of the items registered from `from` on, in the order they registered.
    QStringList tipsFrom(int from) const {
        QStringList tips;
        for (const QString& service : registered().mid(from)) tips << test::toolTipTitle(service);
        return tips;
    }

    QTemporaryDir folder;
    std::unique_ptr<QProcess> watcher;
    QStringList hostConnections;
    FakeTime time;
    std::unique_ptr<SwitchToTrayStatusBar> bar;
};

TEST_F(TrayLateHostBusTest, ItemsWaitForAHostAndEveryHostThatComesGetsThemAll) {
    // The app starts with no tray: its items are on the strip (here a stand-in).
    auto strip = std::make_unique<FakeStatusBar>();
    QPointer<FakeStatusBar> first = strip.get();
    bar = std::make_unique<SwitchToTrayStatusBar>(std::move(strip), std::make_unique<DesktopTrayHost>(), [this] {
        TrayServices services;
        services.clock = &time;
        services.timers = &time;
        services.background = std::make_unique<FakeTrayBackground>();
        return std::make_unique<TrayStatusBar>(std::move(services));
    });
    // As the shell makes them: the app's item, then each module left of it.
    for (const char* name : {"app", "motto", "todo"}) {
        StatusItem* item = bar->createItem(name == QLatin1String("app") ? QStringLiteral("QuillonApp")
                                                                        : QStringLiteral("QuillonModule-") + QLatin1String(name),
                                           StatusItemLength::square);
        item->button()->setImage(StatusImage{glyph(), true});
        item->button()->setToolTip(QLatin1String(name));
    }
    const QStringList order{"app", "motto", "todo"};  // made right to left: this host adds on the left

    // The bar's watcher comes; its host registers a moment later.
    startWatcher();
    run(0.6);
    EXPECT_FALSE(bar->hasSwitched()) << "the items left the strip before any host could show them";
    EXPECT_FALSE(first.isNull());
    EXPECT_TRUE(registered().isEmpty());
    registerHost();
    ASSERT_TRUE(awaitRegistered(3)) << "a host registered late got " << registered().size() << " items";
    EXPECT_TRUE(bar->hasSwitched());
    EXPECT_EQ(tipsFrom(0), order);

    // The host goes and comes again, the watcher staying (a panel restarted beside kded).
    for (int round = 1; round <= 3; ++round) {
        const QStringList before = registered();
        dropHost();
        for (const QString& service : before) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return !onBus(service); }, 5000)) << "round " << round << ": " << service.toStdString();
        }
        run(0.3);
        EXPECT_EQ(registered().size(), before.size()) << "round " << round << ": icons made with no host";
        registerHost();
        ASSERT_TRUE(awaitRegistered(before.size() + 3)) << "round " << round;
        EXPECT_EQ(tipsFrom(before.size()), order) << "round " << round;
    }

    // The whole bar restarts, its host late each time (waybar restarted).
    for (int round = 1; round <= 3; ++round) {
        const QStringList before = registered();
        stopWatcher();
        dropHost();
        startWatcher();
        run(0.3);
        EXPECT_EQ(registered().size(), before.size()) << "bar round " << round << ": icons made with no host";
        registerHost();
        ASSERT_TRUE(awaitRegistered(before.size() + 3)) << "bar round " << round;
        EXPECT_EQ(tipsFrom(before.size()), order) << "bar round " << round;
    }
}

}  // namespace
}  // namespace quillon

int main(int argc, char** argv) {
    quillon::trayProgram = qEnvironmentVariable("QUILLON_STATUS_NOTIFIER_TRAY");
    return quillon::test::runOnPrivateSessionBus(argc, argv, quillon::busAddress);
}
