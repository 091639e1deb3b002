// The tray's icons where the desktop's panel meets them, on a session bus of the test's
// own whose tray is the status_notifier_tray stand-in (watcher and host, a process of
// its own that the test stops and starts as a panel quits and restarts): the order the
// icons reach the tray in (each item named by its tool tip, read as a host reads it), and
// the NewIcon signals the panel pays for. The bar runs on a fake clock, so ten seconds
// of a reminder's animation take a moment; every icon change is waited for on the bus
// before the clock moves on, so each signal is counted in the step that sent it.
//
// Its own main: the bus must be the session bus before Qt first connects to one. Needs
// an X server (Qt's status-notifier icons come with its xcb platform); skips without.
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <cstdio>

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
#include "platform/menubar/tray/TrayIconPacer.h"
#include "tests/support/PrivateBusTestMain.h"
#include "tests/support/ScopedEnvironment.h"

namespace quillon {
namespace {

QString busAddress;
QString trayProgram;

const QString kWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");

// Counts the NewIcon signals of every status-notifier item on the bus, and the
// NewToolTip ones. An item's signals reach the bus in the order it sends them, so a
// NewToolTip seen from an item tells that every NewIcon it sent before has been counted.
class NewIconCounter : public QObject {
    Q_OBJECT

public:
    NewIconCounter() : bus_(QDBusConnection::connectToBus(busAddress, QStringLiteral("counter"))) {
        bus_.connect(QString(), QString(), QStringLiteral("org.kde.StatusNotifierItem"), QStringLiteral("NewIcon"), this,
                     SLOT(seen()));
        bus_.connect(QString(), QString(), QStringLiteral("org.kde.StatusNotifierItem"), QStringLiteral("NewToolTip"), this,
                     SLOT(seenToolTip()));
    }
    ~NewIconCounter() override { QDBusConnection::disconnectFromBus(QStringLiteral("counter")); }
    int count() const { return count_; }
    int toolTips() const { return toolTips_; }

public slots:
    void seen() { ++count_; }
    void seenToolTip() { ++toolTips_; }

private:
    QDBusConnection bus_;
    int count_ = 0;
    int toolTips_ = 0;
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
    // The items the tray holds, by the first word of their tool tips, oldest first: a
    // tray shows the newest on the left, so this is the bar's order right to left. An
    // item whose icon is gone no longer answers; one registered again counts where it
    // registered last.
    QStringList shownOldestFirst() const {
        QStringList names;
        for (const QString& service : registered()) {
            const QString name = toolTipTitle(service).section(u' ', 0, 0);
            if (name.isEmpty()) continue;
            names.removeAll(name);
            names.append(name);
        }
        return names;
    }

private:
    static bool owned() { return QDBusConnection::sessionBus().interface()->isServiceRegistered(kWatcher); }
    // The title of an item's ToolTip (s icon, a(iiay) pixmaps, s title, s text), read as
    // a tray host reads it; empty when the item does not answer. The items live in this
    // process, so the call is waited for with the event loop running.
    static QString toolTipTitle(const QString& service) {
        QDBusMessage call = QDBusMessage::createMethodCall(service, QStringLiteral("/StatusNotifierItem"),
                                                           QStringLiteral("org.freedesktop.DBus.Properties"),
                                                           QStringLiteral("Get"));
        call << QStringLiteral("org.kde.StatusNotifierItem") << QStringLiteral("ToolTip");
        QDBusPendingCall pending = QDBusConnection::sessionBus().asyncCall(call, 5000);
        QDBusPendingCallWatcher watcher(pending);
        if (!QTest::qWaitFor([&] { return watcher.isFinished(); }, 10000) || watcher.isError()) return {};
        const QList<QVariant> arguments = watcher.reply().arguments();
        if (arguments.isEmpty()) return {};
        const QDBusArgument tip = arguments.constFirst().value<QDBusVariant>().variant().value<QDBusArgument>();
        QString icon, title;
        tip.beginStructure();
        tip >> icon;
        tip.beginArray();
        while (!tip.atEnd()) {
            int width = 0, height = 0;
            QByteArray pixels;
            tip.beginStructure();
            tip >> width >> height >> pixels;
            tip.endStructure();
        }
        tip.endArray();
        tip >> title;
        return title;
    }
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

// The items as the shell makes them: the app's, then the modules from the last, then a
// pinned shortcut just left of a module; the first word of each tool tip names the item
// on the bus. Left to right: todo, shortcut, motto, app.
struct NamedItems {
    explicit NamedItems(TrayStatusBar& bar)
        : app(make(bar, QStringLiteral("QuillonApp"), QStringLiteral("app"))),
          motto(make(bar, QStringLiteral("QuillonModule-motto"), QStringLiteral("motto"))),
          todo(make(bar, QStringLiteral("QuillonModule-todo"), QStringLiteral("todo"))),
          shortcut(make(bar, QStringLiteral("QuillonShortcut-1"), QStringLiteral("shortcut"),
                        StatusItemPlacement::justLeftOf(motto))) {}
    QList<TrayStatusItem*> all() const { return {app, motto, shortcut, todo}; }
    static TrayStatusItem* make(TrayStatusBar& bar, const QString& autosaveName, const QString& name,
                                StatusItemPlacement placement = {}) {
        auto* item = static_cast<TrayStatusItem*>(bar.createItem(autosaveName, StatusItemLength::square, placement));
        item->button()->setToolTip(name);
        return item;
    }
    TrayStatusItem* app;
    TrayStatusItem* motto;
    TrayStatusItem* todo;
    TrayStatusItem* shortcut;
};
// The tray shows the newest icon leftmost: the icons are made right to left, so that it
// shows them in the bar's order.
const QStringList kOldestFirst{QStringLiteral("app"), QStringLiteral("motto"), QStringLiteral("shortcut"),
                               QStringLiteral("todo")};

class TrayBusTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QStringLiteral("xcb")) GTEST_SKIP() << "no X server";
        if (busAddress.isEmpty()) GTEST_SKIP() << "no private session bus (dbus-daemon missing)";
        ASSERT_FALSE(trayProgram.isEmpty());
        ASSERT_TRUE(folder.isValid());
    }

    // A bar on the fake clock with the desktop's tray host.
    TrayServices services() {
        TrayServices made;
        made.clock = &time;
        made.timers = &time;
        made.host = std::make_unique<DesktopTrayHost>();
        made.background = std::make_unique<FakeTrayBackground>();
        return made;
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

    // Every NewIcon the items sent so far has been counted: each item's tool tip changes
    // (its first word stays) and its NewToolTip, which comes after them, is waited for.
    // Words go out at their own slower pace, so the bar's clock runs on until they have;
    // no picture changes meanwhile.
    void allSignalsCounted(NewIconCounter& counter, const QList<TrayStatusItem*>& items) {
        const int before = counter.toolTips();
        int changed = 0;
        for (TrayStatusItem* item : items) {
            if (!item->hasIcon()) continue;
            item->button()->setToolTip(item->button()->toolTip().section(u' ', 0, 0) + u' ' + QString::number(++marks_));
            ++changed;
        }
        const double paced = tray::TrayIconPacer::wordsInterval;
        double ran = 0;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                if (counter.toolTips() >= before + changed) return true;
                if (ran <= paced) {
                    time.advance(0.5);
                    ran += 0.5;
                }
                return false;
            },
            10000))
            << counter.toolTips() - before << " of " << changed << " tool-tip changes reached the bus";
    }

    // Waits, the bar's clock running, until the tray holds the items named, oldest first.
    bool trayShows(const StandInTray& tray, const QStringList& oldestFirst) {
        return QTest::qWaitFor(
            [&] {
                time.advance(0.1);
                return tray.shownOldestFirst() == oldestFirst;
            },
            10000);
    }

    static QStringList rightToLeft(const TrayStatusBar& bar) {
        QStringList names;
        for (StatusItem* item : bar.orderedItems()) {
            if (item->isVisible()) names.prepend(item->button()->toolTip().section(u' ', 0, 0));
        }
        return names;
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
    int marks_ = 0;
};

TEST_F(TrayBusTest, IconsReachTheTrayInTheBarsOrderAgainAfterARestartAndAroundOneHiddenShownOrRemoved) {
    StandInTray tray(folder.filePath(QStringLiteral("items")));
    ASSERT_TRUE(tray.start());
    TrayStatusBar bar(services());
    NamedItems items(bar);
    ASSERT_EQ(rightToLeft(bar), kOldestFirst);
    EXPECT_TRUE(trayShows(tray, kOldestFirst)) << tray.shownOldestFirst().join(u' ').toStdString();

    // The panel restarts: every icon is made anew, in order.
    ASSERT_TRUE(tray.stop());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bar.trayIsPresent(); }, 5000));
    const int madeBeforeRestart = int(tray.registered().size());
    ASSERT_TRUE(tray.start());
    EXPECT_TRUE(trayShows(tray, kOldestFirst)) << tray.shownOldestFirst().join(u' ').toStdString();
    EXPECT_EQ(tray.registered().size(), madeBeforeRestart + 4) << tray.registered().join(u' ').toStdString();

    // Hidden and shown again, an item comes back to its place, not to one end; a removed
    // one leaves the others where they are.
    const QStringList withoutMotto{QStringLiteral("app"), QStringLiteral("shortcut"), QStringLiteral("todo")};
    items.motto->setVisible(false);
    EXPECT_TRUE(trayShows(tray, withoutMotto)) << tray.shownOldestFirst().join(u' ').toStdString();
    items.motto->setVisible(true);
    EXPECT_TRUE(trayShows(tray, kOldestFirst)) << tray.shownOldestFirst().join(u' ').toStdString();
    const qsizetype madeBeforeRemoval = tray.registered().size();
    bar.removeItem(items.motto);
    for (int step = 0; step < 10; ++step) time.advance(0.1);
    EXPECT_TRUE(trayShows(tray, withoutMotto)) << tray.shownOldestFirst().join(u' ').toStdString();
    EXPECT_EQ(tray.shownOldestFirst(), rightToLeft(bar));
    EXPECT_EQ(tray.registered().size(), madeBeforeRemoval) << "no icon was made again";
}

TEST_F(TrayBusTest, IconSignalsKeepTheBudgetNoneForTheSamePictureAndNoneWithoutATray) {
    StandInTray tray(folder.filePath(QStringLiteral("items")));
    ASSERT_TRUE(tray.start());
    TrayStatusBar bar(services());
    ASSERT_TRUE(bar.trayIsPresent());
    NewIconCounter counter;
    NamedItems named(bar);
    TrayStatusItem* todo = named.todo;
    const QList<TrayStatusItem*> items = named.all();
    ASSERT_TRUE(trayShows(tray, kOldestFirst)) << tray.shownOldestFirst().join(u' ').toStdString();
    const QList<int> first = tray.registeredAfter(0);
    ASSERT_EQ(first.size(), 4) << tray.registered().join(u' ').toStdString();
    const int lastConnection = *std::max_element(first.begin(), first.end());
    allSignalsCounted(counter, items);

    // A picture that changes every 40 ms for twenty seconds: a few go out at once, then one
    // every ten seconds (each costs the desktop's panel a transfer it decodes and paints).
    const int before = counter.count();
    const std::vector<int> burst = run(todo, counter, 20.0, 0.04, [&](int i) { todo->button()->setImage(StatusImage{frame(i), true}); });
    const int sent = counter.count() - before;
    EXPECT_LE(mostInOneSecond(burst, 25), 2);
    EXPECT_GE(sent, 2);
    EXPECT_LE(sent, 5);
    // The last picture goes out after the burst (nothing lost at the end).
    const qint64 last = todo->icon().cacheKey();
    run(todo, counter, 10.0, 1.0, nullptr);
    allSignalsCounted(counter, items);
    EXPECT_NE(todo->icon().cacheKey(), last) << "the last picture never went out";
    const int afterTail = counter.count();

    // The same picture written every tick: no signal at all.
    run(todo, counter, 3.0, 0.1, [&](int) {
        todo->button()->setImage(StatusImage{frame(int(burst.size()) - 1), true});
        todo->redraw();
    });
    allSignalsCounted(counter, items);
    EXPECT_EQ(counter.count(), afterTail);

    // The panel quits: nothing is drawn, nothing is sent.
    ASSERT_TRUE(tray.stop());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bar.trayIsPresent(); }, 5000));
    const int whileAway = counter.count();
    run(todo, counter, 5.0, 0.04, [&](int i) { todo->button()->setImage(StatusImage{frame(i + 3), true}); });
    // (Icons that outlived the tray would carry their tool-tip changes behind their signals.)
    allSignalsCounted(counter, items);
    EXPECT_EQ(counter.count(), whileAway);

    // It comes back: all icons register again, and changes resume at the pace.
    ASSERT_TRUE(tray.start());
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar.trayIsPresent(); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            time.advance(0.1);
            return tray.registeredAfter(lastConnection).size() >= 4;
        },
        10000))
        << tray.registered().join(u' ').toStdString();
    allSignalsCounted(counter, items);
    const int resumed = counter.count();
    const std::vector<int> again = run(todo, counter, 12.0, 0.04, [&](int i) { todo->button()->setImage(StatusImage{frame(i + 7), true}); });
    EXPECT_LE(mostInOneSecond(again, 25), 2);
    EXPECT_GE(counter.count() - resumed, 1);
    EXPECT_LE(counter.count() - resumed, 5);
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
    auto ownBackground = std::make_unique<DesktopTrayBackground>();
    const DesktopTrayBackground& background = *ownBackground;
    services.background = std::move(ownBackground);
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
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return background.readings().xfcePanelDarkMode == false &&
                   background.readings().gtkThemeName == QStringLiteral("Greybird-dark");
        },
        5000));
    EXPECT_EQ(bar.appearance(), BarAppearance::dark);
    xfconf.change(QStringLiteral("xsettings"), QStringLiteral("/Net/ThemeName"), QStringLiteral("Adwaita"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar.appearance() == BarAppearance::light; }, 5000));
}

}  // namespace
}  // namespace quillon

int main(int argc, char** argv) {
    quillon::trayProgram = qEnvironmentVariable("QUILLON_STATUS_NOTIFIER_TRAY");
    return quillon::test::runOnPrivateSessionBus(argc, argv, quillon::busAddress);
}

#include "TrayBusTest.moc"
