// Start-up and stop of the application delegate: the stores in their order, the
// queued launch, status items only on a later pass, the settings switch, system time
// records, reopen, and the clean stop.
#include <QFile>
#include <QSettings>

#include "shell/app/SettingsWindow.h"
#include "shell/app/StatusItemHoverMonitor.h"
#include "tests/shell/AppTestSupport.h"

namespace quillon::testing {
namespace {

using AppLaunchTest = AppTest;

TEST_F(AppLaunchTest, ConstructionLoadsTheStoresInOrderAndWiresNothing) {
    makeApp();
    std::vector<QString> loads;
    for (const LogEntry& entry : entries(QStringLiteral("load.succeeded"))) loads.push_back(entry.module);
    EXPECT_EQ(loads, (std::vector<QString>{QStringLiteral("todo"), QStringLiteral("motto"), QStringLiteral("preferences"),
                                              QStringLiteral("pomodoro")}));
    EXPECT_TRUE(QFile::exists(dataFolder() + QStringLiteral("/tasks.sqlite")));
    EXPECT_TRUE(bar.allItemsEverMade().empty());
    EXPECT_FALSE(app->hasFinishedLaunching());
    EXPECT_EQ(activation.policy(), ActivationPolicy::regular);
    EXPECT_EQ(monitors.monitorCount(), 0);
    ASSERT_TRUE(app->panel(SettingsModule::todo));
    // Modules that do not exist yet get no panel.
    ASSERT_TRUE(app->panel(SettingsModule::pomodoro));
    EXPECT_EQ(app->panel(SettingsModule::systemStatus), nullptr);
}

TEST_F(AppLaunchTest, LaunchIsQueuedAndTheStatusItemsComeOnALaterPass) {
    makeApp();
    app->startRunning();
    EXPECT_EQ(activation.policy(), ActivationPolicy::accessory);
    EXPECT_FALSE(app->hasFinishedLaunching());

    QCoreApplication::processEvents();
    ASSERT_TRUE(app->hasFinishedLaunching());
    ASSERT_NE(app->mainMenu(), nullptr);
    EXPECT_EQ(app->panel(SettingsModule::todo)->contentSize(), QSizeF(404, 352));
    // The list panels' views come after the status items, off the way to the strip.
    EXPECT_EQ(todoPanel().content(), nullptr);

    settle();
    // The to-do panel hosts an empty view until the to-do panel module supplies one.
    EXPECT_NE(todoPanel().content(), nullptr);
    ASSERT_NE(app->statusItems(), nullptr);
    for (SettingsModule module : kFeatureModules) {
        ASSERT_NE(item(module), nullptr) << qPrintable(caseName(module));
        EXPECT_TRUE(item(module)->isVisible());
    }
    ASSERT_NE(appItem(), nullptr);
    EXPECT_EQ(bar.orderedItems().last(), appItem());
    EXPECT_FALSE(app->settingsWindow());
}

TEST_F(AppLaunchTest, APanelWantedBeforeTheStatusItemsAreUpIsBuiltAtOnce) {
    makeApp();
    app->startRunning();
    QCoreApplication::processEvents();
    ASSERT_TRUE(app->hasFinishedLaunching());
    ASSERT_EQ(todoPanel().content(), nullptr);
    app->showPanel(SettingsModule::todo, QStringLiteral("click"));
    EXPECT_NE(todoPanel().content(), nullptr);
}

TEST_F(AppLaunchTest, TheSettingsSwitchOpensTheGeneralPage) {
    launch({QStringLiteral("quillon-todo"), QStringLiteral("--show-settings")});
    ASSERT_TRUE(app->settingsWindow());
    EXPECT_TRUE(app->settingsWindow()->isVisible());
    EXPECT_EQ(app->settingsWindow()->page(), SettingsModule::general);
    EXPECT_EQ(app->settingsWindow()->size(), QSize(960, 680));
    EXPECT_EQ(app->settingsWindow()->minimumSize(), QSize(850, 580));
    // A shown window gives the app a task-bar entry.
    EXPECT_EQ(activation.policy(), ActivationPolicy::regular);
    const std::vector<LogEntry> opened = entries(QStringLiteral("window.opened"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].module, QStringLiteral("settings"));
    EXPECT_EQ(opened[0].fields.at(QStringLiteral("module")), QStringLiteral("general"));

    // Closing it records the close and, a pass later, returns to no task-bar entry.
    app->settingsWindow()->close();
    settle();
    EXPECT_EQ(entries(QStringLiteral("window.closed")).size(), 1u);
    EXPECT_EQ(activation.policy(), ActivationPolicy::accessory);
}

TEST_F(AppLaunchTest, TheSettingsWindowKeepsItsPlaceAcrossStarts) {
    // User defaults in this test's own configuration folder.
    const QString organization = QCoreApplication::organizationName();
    QCoreApplication::setOrganizationName(QStringLiteral("QuillonTodo-Test"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, xdg.config());
    launch({QStringLiteral("quillon-todo"), QStringLiteral("--show-settings")});
    app->settingsWindow()->setGeometry(QRect(40, 60, 900, 600));
    app->applicationWillTerminate();  // quit with the window open
    app.reset();
    launch({QStringLiteral("quillon-todo"), QStringLiteral("--show-settings")});
    EXPECT_EQ(app->settingsWindow()->geometry(), QRect(40, 60, 900, 600));
    QCoreApplication::setOrganizationName(organization);
}

TEST_F(AppLaunchTest, SystemTimeEventsAreRecordedAndWakingTicksTheStore) {
    launch();
    timeEvents.sleep();
    time.setNow(time.now().addingSeconds(3600));
    timeEvents.wake();
    EXPECT_EQ(app->store().clock().now(), time.now());
    timeEvents.setClock();
    timeEvents.changeTimeZone(QStringLiteral("Europe/Berlin"));

    std::vector<std::pair<QString, QString>> seen;
    for (const LogEntry& entry : entries()) {
        if (entry.module != QStringLiteral("app") || !entry.event.startsWith(QStringLiteral("system."))) continue;
        const auto zone = entry.fields.find(QStringLiteral("timezone"));
        seen.emplace_back(entry.event, zone == entry.fields.end() ? QString() : zone->second);
    }
    const std::vector<std::pair<QString, QString>> expected{
        {QStringLiteral("system.sleep"), QString()},
        {QStringLiteral("system.wake"), QString()},
        {QStringLiteral("system.clock_changed"), QStringLiteral("Asia/Shanghai")},
        {QStringLiteral("system.timezone_changed"), QStringLiteral("Europe/Berlin")},
    };
    EXPECT_EQ(seen, expected);

    // Becoming active ticks the store too.
    time.setNow(time.now().addingSeconds(60));
    desktopEvents.becomeActive();
    EXPECT_EQ(app->store().clock().now(), time.now());
}

TEST_F(AppLaunchTest, ReopenOpensTheSettingsOnTheGeneralPage) {
    launch();
    ASSERT_FALSE(app->settingsWindow());
    reopen.request();
    ASSERT_TRUE(app->settingsWindow());
    EXPECT_TRUE(app->settingsWindow()->isVisible());
    EXPECT_EQ(app->settingsWindow()->page(), SettingsModule::general);
}

TEST_F(AppLaunchTest, TheCleanStopRemovesTheItemsStopsHoverAndEndsTheRun) {
    log->beginRun();
    launch();
    changePreferences([](Preferences& value) { value.panelTrigger = PanelTrigger::hover; });
    item(SettingsModule::todo)->fakeButton()->click();
    ASSERT_TRUE(todoPanel().isVisible());
    ASSERT_TRUE(app->isMonitoringOutsideClicks());
    ASSERT_TRUE(app->hoverMonitor().isEnabled());
    // The marker is written on the log's own thread: wait for what is queued.
    log->drain();
    ASSERT_TRUE(QFile::exists(logFolder() + QStringLiteral("/running.marker")));

    app->applicationWillTerminate();
    for (FakeStatusItem* made : bar.allItemsEverMade()) EXPECT_TRUE(made->isRemoved());
    EXPECT_FALSE(app->hoverMonitor().isEnabled());
    EXPECT_FALSE(app->isMonitoringOutsideClicks());
    EXPECT_FALSE(QFile::exists(logFolder() + QStringLiteral("/running.marker")));
    EXPECT_EQ(entries(QStringLiteral("normal_exit")).size(), 1u);

    // A second stop (aboutToQuit after an explicit stop) does nothing more.
    app->applicationWillTerminate();
    EXPECT_EQ(entries(QStringLiteral("normal_exit")).size(), 1u);
}

}  // namespace
}  // namespace quillon::testing
