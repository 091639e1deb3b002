// The tray's icons counted where the desktop's panel pays for them: the NewIcon signals
// of the status-notifier items on a session bus of the test's own, whose tray is the
// status_notifier_tray stand-in (watcher and host, a process of its own that the test
// stops and starts as a panel quits and restarts). The bar runs on a fake clock, so ten
// seconds of a reminder's animation take a moment; every icon change is waited for on
// the bus before the clock moves on, so each signal is counted in the step that sent it.
//
// Its own main: the bus must be the session bus before Qt first connects to one. Needs
// an X server (Qt's status-notifier icons come with its xcb platform); skips without.
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "platform/foundation/FakeTime.h"
#include "platform/menubar/StatusButton.h"
#include "platform/menubar/tray/DesktopTrayBackground.h"
#include "platform/menubar/tray/DesktopTrayHost.h"
#include "platform/menubar/tray/FakeTrayBackground.h"
#include "platform/menubar/tray/TrayStatusBar.h"
#include "platform/menubar/tray/TrayStatusItem.h"
#include "tests/support/ScopedEnvironment.h"

namespace quillon {
namespace {

QString busAddress;
QString trayProgram;

const QString kWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");

// Counts the NewIcon signals of every status-notifier item on the bus.
class NewIconCounter : public QObject {
    Q_OBJECT

public:
    NewIconCounter() : bus_(QDBusConnection::connectToBus(busAddress, QStringLiteral("counter"))) {
        bus_.connect(QString(), QString(), QStringLiteral("org.kde.StatusNotifierItem"), QStringLiteral("NewIcon"), this,
                     SLOT(seen()));
    }
    ~NewIconCounter() override { QDBusConnection::disconnectFromBus(QStringLiteral("counter")); }
    int count() const { return count_; }

public slots:
    void seen() { ++count_; }

private:
    QDBusConnection bus_;
    int count_ = 0;
};

class StandInTray {
public:
    explicit StandInTray(QString itemsFile) : itemsFile_(std::move(itemsFile)) {}
    ~StandInTray() { stop(); }
    bool start() {
        process_.start(trayProgram, {QStringLiteral("serve"), itemsFile_});
        return process_.waitForStarted(5000) && QTest::qWaitFor([] { return owned(); }, 10000);
    }
    bool stop() {
        if (process_.state() == QProcess::NotRunning) return true;
        process_.terminate();
        process_.waitForFinished(5000);
        return QTest::qWaitFor([] { return !owned(); }, 10000);
    }
    // The number of the bus connection an item registered from: each icon has a connection
    // of its own, made with the icon, and the bus numbers connections as they come
    // (":1.7"), so these numbers tell the order the icons were made in.
    static int connectionNumber(const QString& service) { return service.section(u'.', -1).toInt(); }
    // The items registered from connections numbered above `after`, in the order they came.
    QList<int> registeredAfter(int after) const {
        QList<int> numbers;
        for (const QString& service : registered()) {
            if (connectionNumber(service) > after) numbers.append(connectionNumber(service));
        }
        return numbers;
    }
    QStringList registered() const {
        QFile file(itemsFile_);
        if (!file.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

private:
    static bool owned() { return QDBusConnection::sessionBus().interface()->isServiceRegistered(kWatcher); }
    QString itemsFile_;
    QProcess process_;
};

QImage frame(int index) {
    QImage image(36, 36, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    for (int y = 4; y < 32; ++y) {
        for (int x = 4; x < 5 + index % 27; ++x) image.setPixelColor(x, y, Qt::black);
    }
    image.setDevicePixelRatio(2);
    return image;
}

class TrayBusTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QStringLiteral("xcb")) GTEST_SKIP() << "no X server";
        if (busAddress.isEmpty()) GTEST_SKIP() << "no private session bus (dbus-daemon missing)";
        ASSERT_FALSE(trayProgram.isEmpty());
        ASSERT_TRUE(folder.isValid());
    }

    // The icons' changes while the fake clock runs `seconds` in steps of `step`,
    // `change` called before each step; the signals of each step are waited for.
    std::vector<int> run(TrayStatusItem* item, NewIconCounter& counter, double seconds, double step,
                         const std::function<void(int)>& change) {
        std::vector<int> perStep;
        qint64 key = item->icon().cacheKey();
        int expected = counter.count();
        for (int i = 0; i * step < seconds - 1e-9; ++i) {
            const int before = counter.count();
            if (change) change(i);
            time.advance(step);
            if (item->icon().cacheKey() != key) {
                key = item->icon().cacheKey();
                ++expected;
            }
            // The change reached the bus (or, for none, nothing did meanwhile).
            QTest::qWaitFor([&] { return counter.count() >= expected; }, 5000);
            QCoreApplication::processEvents();
            perStep.push_back(counter.count() - before);
        }
        return perStep;
    }

    static int mostInOneSecond(const std::vector<int>& perStep, int stepsPerSecond) {
        int most = 0;
        for (size_t i = 0; i < perStep.size(); ++i) {
            int sum = 0;
            for (size_t j = i; j < perStep.size() && j < i + stepsPerSecond; ++j) sum += perStep[j];
            most = std::max(most, sum);
        }
        return most;
    }

    QTemporaryDir folder;
    FakeTime time;
};

TEST_F(TrayBusTest, IconSignalsStayAtTwoASecondNoneForTheSamePictureAndNoneWithoutATray) {
    StandInTray tray(folder.filePath(QStringLiteral("items")));
    ASSERT_TRUE(tray.start());
    TrayServices services;
    services.clock = &time;
    services.timers = &time;
    services.host = std::make_unique<DesktopTrayHost>();
    services.background = std::make_unique<FakeTrayBackground>();
    TrayStatusBar bar(std::move(services));
    ASSERT_TRUE(bar.trayIsPresent());
    NewIconCounter counter;

    // Three items as the shell makes them: the app's, then the modules from the last.
    auto* app = static_cast<TrayStatusItem*>(bar.createItem(QStringLiteral("QuillonApp"), StatusItemLength::square));
    auto* motto = static_cast<TrayStatusItem*>(bar.createItem(QStringLiteral("QuillonModule-motto"), StatusItemLength::square));
    auto* todo = static_cast<TrayStatusItem*>(bar.createItem(QStringLiteral("QuillonModule-todo"), StatusItemLength::square));
    for (int step = 0; step < 10; ++step) time.advance(0.1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tray.registered().size() == 3; }, 10000)) << tray.registered().join(u' ').toStdString();
    ASSERT_TRUE(app->hasIcon() && motto->hasIcon() && todo->hasIcon());
    // The host shows the newest item first: the app's icon is made last, leftmost is todo.
    EXPECT_EQ(bar.iconOrder(), (QList<StatusItem*>{app, motto, todo}));
    const QList<int> first = tray.registeredAfter(0);
    EXPECT_TRUE(std::is_sorted(first.begin(), first.end())) << tray.registered().join(u' ').toStdString();
    const int lastConnection = first.isEmpty() ? 0 : *std::max_element(first.begin(), first.end());
    QTest::qWait(200);

    // A reminder due: the to-do picture changes every 40 ms for ten seconds.
    const int before = counter.count();
    const std::vector<int> burst = run(todo, counter, 10.0, 0.04, [&](int i) { todo->button()->setImage(StatusImage{frame(i), true}); });
    const int sent = counter.count() - before;
    EXPECT_LE(mostInOneSecond(burst, 25), 2);
    EXPECT_GE(sent, 18);
    EXPECT_LE(sent, 21);
    // The last picture went out after the burst (nothing lost at the end).
    time.advance(1);
    QTest::qWait(200);
    const int afterTail = counter.count();

    // The same picture written every tick: no signal at all.
    run(todo, counter, 3.0, 0.1, [&](int) {
        todo->button()->setImage(StatusImage{frame(249), true});
        todo->redraw();
    });
    QTest::qWait(300);
    EXPECT_EQ(counter.count(), afterTail);

    // The panel quits: nothing is drawn, nothing is sent.
    ASSERT_TRUE(tray.stop());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bar.trayIsPresent(); }, 5000));
    const int whileAway = counter.count();
    run(todo, counter, 5.0, 0.04, [&](int i) { todo->button()->setImage(StatusImage{frame(i + 3), true}); });
    QTest::qWait(300);
    EXPECT_EQ(counter.count(), whileAway);

    // It comes back: all icons register again, in order, and changes resume at the pace.
    ASSERT_TRUE(tray.start());
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar.trayIsPresent(); }, 5000));
    for (int step = 0; step < 15; ++step) time.advance(0.1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tray.registeredAfter(lastConnection).size() >= 3; }, 10000))
        << tray.registered().join(u' ').toStdString();
    const QList<int> made = tray.registeredAfter(lastConnection);
    EXPECT_EQ(made.size(), 3);
    EXPECT_TRUE(std::is_sorted(made.begin(), made.end())) << tray.registered().join(u' ').toStdString();
    EXPECT_EQ(bar.iconOrder(), (QList<StatusItem*>{app, motto, todo}));
    QTest::qWait(200);
    const int resumed = counter.count();
    const std::vector<int> again = run(todo, counter, 4.0, 0.04, [&](int i) { todo->button()->setImage(StatusImage{frame(i + 7), true}); });
    EXPECT_LE(mostInOneSecond(again, 25), 2);
    EXPECT_GE(counter.count() - resumed, 6);
}

// xfconfd as far as the panel's look goes: GetProperty answers from a table (an error
// for a property never set, as xfconfd does), PropertyChanged goes out when the test says.
class StandInXfconf : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.xfce.Xfconf")

public:
    StandInXfconf() : bus_(QDBusConnection::connectToBus(busAddress, QStringLiteral("xfconf"))) {}
    ~StandInXfconf() override { QDBusConnection::disconnectFromBus(QStringLiteral("xfconf")); }
    bool start() {
        return bus_.registerObject(QStringLiteral("/org/xfce/Xfconf"), this, QDBusConnection::ExportAllSlots) &&
               bus_.registerService(QStringLiteral("org.xfce.Xfconf"));
    }
    void change(const QString& channel, const QString& property, const QVariant& value) {
        values_[channel + property] = value;
        QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/xfce/Xfconf"), QStringLiteral("org.xfce.Xfconf"),
                                                         QStringLiteral("PropertyChanged"));
        signal << channel << property << QVariant::fromValue(QDBusVariant(value));
        bus_.send(signal);
    }

public slots:
    QDBusVariant GetProperty(const QString& channel, const QString& property, const QDBusMessage& message) {
        if (!values_.contains(channel + property)) {
            bus_.send(message.createErrorReply(QStringLiteral("org.xfce.Xfconf.Error.PropertyNotFound"), property));
            return {};
        }
        return QDBusVariant(values_.value(channel + property));
    }

private:
    QDBusConnection bus_;
    QHash<QString, QVariant> values_;
};

TEST_F(TrayBusTest, OnXfceTheIconsFollowThePanelsDarkModeNotTheApp) {
    test::ScopedEnvironment environment;
    environment.set("XDG_CURRENT_DESKTOP", "XFCE");
    environment.set("XDG_CONFIG_HOME", folder.path().toUtf8());
    environment.set("GTK_THEME", QByteArray());

    // Without xfconfd its channel file says: dark mode on.
    const QString channels = folder.filePath(QStringLiteral("xfce4/xfconf/xfce-perchannel-xml"));
    ASSERT_TRUE(QDir().mkpath(channels));
    QFile file(channels + QStringLiteral("/xfce4-panel.xml"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"(<channel name="xfce4-panel" version="1.0"><property name="panels" type="array">)"
               R"(<value type="int" value="1"/><property name="dark-mode" type="bool" value="true"/></property></channel>)");
    file.close();
    EXPECT_TRUE(DesktopTrayBackground().isDark());

    // A running xfconfd is asked, and its changes are followed.
    StandInXfconf xfconf;
    ASSERT_TRUE(xfconf.start());
    xfconf.change(QStringLiteral("xfce4-panel"), QStringLiteral("/panels/dark-mode"), false);
    StandInTray tray(folder.filePath(QStringLiteral("items")));
    ASSERT_TRUE(tray.start());
    TrayServices services;
    services.clock = &time;
    services.timers = &time;
    services.host = std::make_unique<DesktopTrayHost>();
    TrayStatusBar bar(std::move(services));
    bar.setAppearance(BarAppearance::dark);  // the app's own setting changes nothing
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar.appearance() == BarAppearance::light; }, 5000));

    auto* item = static_cast<TrayStatusItem*>(bar.createItem(QStringLiteral("QuillonApp"), StatusItemLength::square));
    item->button()->setImage(StatusImage{frame(26), true});
    time.advance(1);
    ASSERT_TRUE(item->hasIcon());
    const auto ink = [&] { return item->icon().pixmap(QSize(48, 48)).toImage().pixelColor(24, 24); };
    EXPECT_EQ(ink(), QColor(0, 0, 0));

    xfconf.change(QStringLiteral("xfce4-panel"), QStringLiteral("/panels/dark-mode"), true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar.appearance() == BarAppearance::dark; }, 5000));
    time.advance(1);
    EXPECT_EQ(ink(), QColor(255, 255, 255));

    // Dark mode off, but a dark GTK theme: the panel draws dark still.
    xfconf.change(QStringLiteral("xsettings"), QStringLiteral("/Net/ThemeName"), QStringLiteral("Greybird-dark"));
    xfconf.change(QStringLiteral("xfce4-panel"), QStringLiteral("/panels/dark-mode"), false);
    QTest::qWait(300);
    EXPECT_EQ(bar.appearance(), BarAppearance::dark);
    xfconf.change(QStringLiteral("xsettings"), QStringLiteral("/Net/ThemeName"), QStringLiteral("Adwaita"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar.appearance() == BarAppearance::light; }, 5000));
}

}  // namespace
}  // namespace quillon

int main(int argc, char** argv) {
    QString reason;
    QProcess daemon;
    const QString program = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    QTemporaryDir busFolder;
    if (!program.isEmpty() && busFolder.isValid()) {
        const QString address = QStringLiteral("unix:path=") + busFolder.filePath(QStringLiteral("bus"));
        daemon.start(program, {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                               QStringLiteral("--address=") + address, QStringLiteral("--print-address=1")});
        if (daemon.waitForStarted(5000) && daemon.waitForReadyRead(5000)) {
            quillon::busAddress = address;
            qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
        }
    }
    quillon::trayProgram = qEnvironmentVariable("QUILLON_STATUS_NOTIFIER_TRAY");
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    } else if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    int status = 0;
    {
        QApplication application(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        status = RUN_ALL_TESTS();
    }
    if (daemon.state() != QProcess::NotRunning) {
        daemon.terminate();
        daemon.waitForFinished(5000);
    }
    return status;
}

#include "TrayBusTest.moc"
