// The app on the tray bar with real QSystemTrayIcon items, registered on a session bus
// of the test's own with the status_notifier_tray stand-in (watcher and host, a process
// of its own): every preference the settings can change is changed in turn while the
// icons are in the tray, and the app keeps running, its item still exporting the app
// menu in the interface language the preferences ask for.
//
// Its own main: the bus must be the session bus before Qt first connects to one. Needs
// an X server (Qt's status-notifier icons come with its xcb platform); skips without.
#include <gtest/gtest.h>

#include <cstdio>

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "platform/menubar/tray/DesktopTrayHost.h"
#include "platform/menubar/tray/FakeTrayBackground.h"
#include "platform/menubar/tray/TrayStatusBar.h"
#include "tests/shell/AppTestSupport.h"
#include "tests/support/PrivateBusTestMain.h"

namespace quillon::testing {
namespace {

QString busAddress;
QString trayProgram;

const QString kWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");

bool watcherOwned() {
    return QDBusConnection::sessionBus().interface()->isServiceRegistered(kWatcher);
}

// What the stand-in host reads of one item: the lines of `status_notifier_tray describe`.
// The items answer from this thread: wait with the event loop running.
QStringList describe(const QString& service) {
    QProcess process;
    process.start(trayProgram, {QStringLiteral("describe"), service});
    if (!QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 10000)) {
        process.kill();
        process.waitForFinished(1000);
        return {};
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) return {};
    return QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

class AppTrayPreferencesTest : public AppTest {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QStringLiteral("xcb")) GTEST_SKIP() << "no X server";
        if (busAddress.isEmpty()) GTEST_SKIP() << "no private session bus (dbus-daemon missing)";
        ASSERT_FALSE(trayProgram.isEmpty());
        ASSERT_TRUE(trayFolder.isValid());
        // The tray first, as on a desktop: Qt looks for a watcher when the first icon is made.
        tray.start(trayProgram, {QStringLiteral("serve"), itemsFile()});
        ASSERT_TRUE(tray.waitForStarted(5000));
        ASSERT_TRUE(QTest::qWaitFor(watcherOwned, 10000));
        TrayServices made;
        made.host = std::make_unique<DesktopTrayHost>();
        made.background = std::make_unique<FakeTrayBackground>();
        trayBar = std::make_unique<TrayStatusBar>(std::move(made));
        AppServices appServices = services({QStringLiteral("quillon-todo")});
        appServices.statusBar = trayBar.get();
        app = std::make_unique<QuillonTodoApp>(std::move(appServices));
        app->startRunning();
    }
    void TearDown() override {
        app.reset();
        trayBar.reset();
        if (tray.state() != QProcess::NotRunning) {
            tray.terminate();
            tray.waitForFinished(5000);
        }
    }

    QString itemsFile() const { return trayFolder.filePath(QStringLiteral("items")); }
    QStringList registered() const {
        QFile file(itemsFile());
        if (!file.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    // The top-level labels of the menu the app's item exports, or empty while no item
    // on the bus exports one (items that left the tray no longer answer).
    QString appMenuLabels() const {
        for (const QString& service : registered()) {
            for (const QString& line : describe(service)) {
                if (line.startsWith(QStringLiteral("menu_labels "))) return line.mid(12);
            }
        }
        return {};
    }

    bool allIconsInTray() const {
        qsizetype shown = 0;
        for (const StatusItem* item : trayBar->orderedItems()) shown += item->isVisible() ? 1 : 0;
        return trayBar->iconOrder().size() == shown;
    }

    QTemporaryDir trayFolder;
    QProcess tray;
    std::unique_ptr<TrayStatusBar> trayBar;
};

TEST_F(AppTrayPreferencesTest, EveryPreferenceChangesWhileTheIconsAreInTheTrayAndTheAppMenuFollowsTheLanguage) {
    // The app item and the five modules are in the tray, the app item with its menu.
    ASSERT_TRUE(QTest::qWaitFor([&] { return registered().size() >= 6; }, 20000)) << registered().join(u' ').toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return appMenuLabels().contains(QStringLiteral("设置…")); }, 10000))
        << appMenuLabels().toStdString();

    struct Change {
        const char* name;
        std::function<void(Preferences&)> apply;
    };
    const std::vector<Change> changes = {
        {"language chinese", [](Preferences& p) { p.language = AppLanguage::chinese; }},
        {"language english", [](Preferences& p) { p.language = AppLanguage::english; }},
        {"language system", [](Preferences& p) { p.language = AppLanguage::system; }},
        {"appearance dark", [](Preferences& p) { p.appearance = AppAppearance::dark; }},
        {"appearance light", [](Preferences& p) { p.appearance = AppAppearance::light; }},
        {"panel theme", [](Preferences& p) { p.panelTheme = PanelTheme::frosted; }},
        {"hover opening", [](Preferences& p) { p.panelTrigger = PanelTrigger::hover; }},
        {"quick-launch display", [](Preferences& p) { p.quickLaunchDisplay = QuickLaunchDisplayMode::iconWithTooltip; }},
        {"module order", [](Preferences& p) { std::reverse(p.moduleOrder.begin(), p.moduleOrder.end()); }},
        {"hidden module", [](Preferences& p) { p.hiddenModules = {SettingsModule::motto}; }},
        {"module shown again", [](Preferences& p) { p.hiddenModules.clear(); }},
        {"app item hidden", [](Preferences& p) { p.showAppIcon = false; }},
        {"app item shown", [](Preferences& p) { p.showAppIcon = true; }},
        {"task-bar entry", [](Preferences& p) { p.keepInDock = true; }},
        {"refresh interval", [](Preferences& p) { p.systemRefreshInterval = SystemRefreshInterval::fiveSeconds; }},
        {"to-do time", [](Preferences& p) { p.showTodoTime = false; }},
        {"subtask expansion", [](Preferences& p) { p.subtaskExpansion = SubtaskExpansion::all; }},
        {"completion display", [](Preferences& p) { p.completionDisplay = CompletionDisplay::entry; }},
        {"durations", [](Preferences& p) { p.todoMinutes = 45, p.focusMinutes = 30, p.restMinutes = 10; }},
        {"Pomodoro sound", [](Preferences& p) { p.playPomodoroSound = true, p.ringingMode = RingingMode::continuous; }},
        {"Pomodoro notice", [](Preferences& p) { p.notifyPomodoro = false; }},
        {"to-do sound", [](Preferences& p) { p.todoSound.enabled = false; }},
        {"language english again", [](Preferences& p) { p.language = AppLanguage::english; }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        changePreferences(change.apply);
        // Every shown item has its icon in the tray again before the next change.
        ASSERT_TRUE(QTest::qWaitFor([&] { return allIconsInTray(); }, 10000));
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return appMenuLabels().contains(QStringLiteral("Settings…")); }, 10000))
        << appMenuLabels().toStdString();
}

}  // namespace
}  // namespace quillon::testing

int main(int argc, char** argv) {
    quillon::testing::trayProgram = qEnvironmentVariable("QUILLON_STATUS_NOTIFIER_TRAY");
    return quillon::test::runOnPrivateSessionBus(argc, argv, quillon::testing::busAddress);
}
