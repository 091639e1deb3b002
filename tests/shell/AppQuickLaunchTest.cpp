// Quick launch in the app: its panel under its item showing the shortcuts of the
// data folder, launching closes the panels, a failed browser reopens the panel,
// the file chooser keeps the panel open, and the panel follows its content height.
#include <QScrollArea>

#include "quick-launch/panel/QuickLaunchTile.h"
#include "quick-launch/panel/QuickLaunchViewController.h"
#include "quick-launch/store/QuickLaunchStore.h"
#include "tests/shell/AppTestSupport.h"

namespace quillon::testing {
namespace {

class AppQuickLaunchTest : public AppTest {
protected:
    void SetUp() override {
        // Shortcuts saved by an earlier run, in the app's data folder.
        ASSERT_TRUE(QDir().mkpath(dataFolder()));
        QuickLaunchStore earlier(dataFolder() + QStringLiteral("/shortcuts.json"), *log, workspace);
        ASSERT_TRUE(earlier.saveWeb(QStringLiteral("https://example.com/news")));
        ASSERT_TRUE(earlier.saveWeb(QStringLiteral("https://example.org/")));
        launch();
        ASSERT_NE(app->quickLaunch(), nullptr);
        ASSERT_NE(app->quickLaunchContent(), nullptr);
    }

    RecordingPanel& quickLaunchPanel() { return *panels.at(SettingsModule::quickLaunch); }
    void clickQuickLaunch() { item(SettingsModule::quickLaunch)->fakeButton()->click(); }
    QuickLaunchItem shortcut(int index) { return app->quickLaunch()->state().lower.at(index); }

    QStringList tileURLs() {
        QStringList urls;
        for (QuickLaunchTile* tile : app->quickLaunchContent()->tiles()) urls.append(tile->item().url);
        return urls;
    }
};

TEST_F(AppQuickLaunchTest, AClickOpensThePanelUnderItsItemWithTheSavedShortcutsAndTheKeyboard) {
    clickQuickLaunch();
    ASSERT_TRUE(quickLaunchPanel().isVisible());
    ASSERT_EQ(quickLaunchPanel().shownUnder.size(), 1u);
    EXPECT_EQ(quickLaunchPanel().shownUnder[0], item(SettingsModule::quickLaunch)->button());
    EXPECT_FALSE(todoPanel().isVisible());
    EXPECT_TRUE(app->isMonitoringOutsideClicks());

    // The panel hosts the quick-launch view, which shows the shortcuts read at start.
    QWidget* view = app->quickLaunchContent()->view();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->window(), quickLaunchPanel().window());
    EXPECT_EQ(tileURLs(), (QStringList{QStringLiteral("https://example.com/news"), QStringLiteral("https://example.org/")}));
    // The grid takes the keyboard as the panel appears.
    EXPECT_EQ(quickLaunchPanel().window()->focusWidget(), app->quickLaunchContent()->panel());

    const std::vector<LogEntry> opened = entries(QStringLiteral("panel.opened"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].module, QStringLiteral("quickLaunch"));
    EXPECT_EQ(opened[0].fields.at(QStringLiteral("reason")), QStringLiteral("click"));
    EXPECT_EQ(opened[0].fields.at(QStringLiteral("width")), QStringLiteral("404.0"));

    // Its own close (Escape with nothing to end) is recorded as dismissed, with the reason alone.
    app->quickLaunchContent()->closePanel();
    EXPECT_FALSE(quickLaunchPanel().isVisible());
    EXPECT_FALSE(app->isMonitoringOutsideClicks());
    const std::vector<LogEntry> closed = entries(QStringLiteral("panel.closed"));
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0].module, QStringLiteral("quickLaunch"));
    EXPECT_EQ(closed[0].fields, (LogFields{{QStringLiteral("reason"), QStringLiteral("dismissed")}}));
}

TEST_F(AppQuickLaunchTest, ALaunchOpensTheTargetThroughTheWorkspaceAndClosesThePanels) {
    clickQuickLaunch();
    ASSERT_TRUE(quickLaunchPanel().isVisible());
    app->quickLaunchContent()->launch(shortcut(1));

    ASSERT_EQ(workspace.opened.size(), 1u);
    EXPECT_EQ(workspace.opened[0], QUrl(QStringLiteral("https://example.org/")));
    EXPECT_FALSE(quickLaunchPanel().isVisible());
    EXPECT_FALSE(app->isMonitoringOutsideClicks());
    EXPECT_EQ(reasons(QStringLiteral("panel.closed")), QStringList{QStringLiteral("launch")});

    // A target that does not open keeps the panel open with the store's message.
    workspace.openSucceeds = false;
    clickQuickLaunch();
    app->quickLaunchContent()->launch(shortcut(0));
    EXPECT_TRUE(quickLaunchPanel().isVisible());
    EXPECT_TRUE(app->quickLaunch()->error().has_value());
    EXPECT_EQ(reasons(QStringLiteral("panel.closed")), QStringList{QStringLiteral("launch")});
}

TEST_F(AppQuickLaunchTest, TheChosenBrowserAnswersLaterAndItsFailureReopensThePanel) {
    DesktopApplication browser;
    browser.id = QStringLiteral("firefox.desktop");
    browser.path = folders.file(QStringLiteral("firefox.desktop"));
    browser.name = QStringLiteral("Firefox");
    browser.mimeTypes = {QStringLiteral("text/html")};
    test::writeFile(browser.path, "[Desktop Entry]\n");
    workspace.install(browser, {QStringLiteral("http"), QStringLiteral("https")});
    changePreferences([](Preferences& p) { p.quickLaunchBrowserID = QStringLiteral("firefox.desktop"); });

    clickQuickLaunch();
    app->quickLaunchContent()->launch(shortcut(0));
    ASSERT_EQ(workspace.applicationOpens.size(), 1u);
    EXPECT_EQ(workspace.applicationOpens[0].applicationID, QStringLiteral("firefox.desktop"));
    EXPECT_TRUE(workspace.opened.empty());
    // Nothing closes until the browser answers.
    EXPECT_TRUE(quickLaunchPanel().isVisible());
    workspace.applicationOpens[0].completion(true);
    EXPECT_FALSE(quickLaunchPanel().isVisible());
    EXPECT_EQ(reasons(QStringLiteral("panel.closed")), QStringList{QStringLiteral("launch")});

    // Launched while the panel is closed (as a pinned item does); the browser fails.
    ASSERT_TRUE(app->quickLaunch()->launch(shortcut(1)));
    ASSERT_EQ(workspace.applicationOpens.size(), 2u);
    workspace.applicationOpens[1].completion(false);
    EXPECT_TRUE(quickLaunchPanel().isVisible());
    EXPECT_TRUE(app->quickLaunch()->error().has_value());
    EXPECT_EQ(reasons(QStringLiteral("panel.opened")).last(), QStringLiteral("browser_launch_failed"));
}

// A program is watched for a moment before it counts as started, and it may take the
// keyboard meanwhile: the panel closing then closes for the launch, whether the loss
// shows as a click elsewhere or as the app resigning active. Once the launch has answered,
// a click elsewhere is one again; a launch that fails later reopens the panel.
TEST_F(AppQuickLaunchTest, ThePanelClosedByTheLaunchedProgramTakingTheKeyboardClosesForTheLaunch) {
    workspace.answerOpensLater = true;
    // The close reasons recorded after the first `since` closes.
    const auto closesSince = [this](qsizetype since) { return reasons(QStringLiteral("panel.closed")).mid(since); };
    const struct {
        const char* what;
        std::function<void()> loseTheKeyboard;
    } losses[] = {{"click elsewhere", [this] { monitors.clickOtherApplication(); }},
                  {"resign active", [this] { desktopEvents.resignActive(); }}};
    for (const auto& loss : losses) {
        SCOPED_TRACE(loss.what);
        const qsizetype before = reasons(QStringLiteral("panel.closed")).size();
        workspace.pendingOpens.clear();
        clickQuickLaunch();
        ASSERT_TRUE(quickLaunchPanel().isVisible());
        app->quickLaunchContent()->launch(shortcut(1));
        ASSERT_EQ(workspace.pendingOpens.size(), 1u);
        EXPECT_TRUE(quickLaunchPanel().isVisible()) << "nothing closes before the program answers or takes the keyboard";
        loss.loseTheKeyboard();
        EXPECT_FALSE(quickLaunchPanel().isVisible());
        workspace.pendingOpens[0](true);
        EXPECT_EQ(closesSince(before), QStringList{QStringLiteral("launch")});
    }

    // Answered: a click elsewhere is a click elsewhere.
    qsizetype before = reasons(QStringLiteral("panel.closed")).size();
    clickQuickLaunch();
    monitors.clickOtherApplication();
    EXPECT_EQ(closesSince(before), QStringList{QStringLiteral("outside_click")});

    // A program that fails after it took the keyboard: the panel comes back with the message,
    // and the next click elsewhere is one again.
    before = reasons(QStringLiteral("panel.closed")).size();
    workspace.pendingOpens.clear();
    clickQuickLaunch();
    app->quickLaunchContent()->launch(shortcut(0));
    ASSERT_EQ(workspace.pendingOpens.size(), 1u);
    monitors.clickOtherApplication();
    workspace.pendingOpens[0](false);
    EXPECT_EQ(closesSince(before), QStringList{QStringLiteral("launch")});
    EXPECT_TRUE(quickLaunchPanel().isVisible()) << "the failure reopens the panel with its message";
    EXPECT_EQ(reasons(QStringLiteral("panel.opened")).last(), QStringLiteral("browser_launch_failed"));
    monitors.clickOtherApplication();
    EXPECT_EQ(closesSince(before), (QStringList{QStringLiteral("launch"), QStringLiteral("outside_click")}));
}

TEST_F(AppQuickLaunchTest, WhileATargetIsChosenNeitherResigningActiveNorClicksClose) {
    clickQuickLaunch();
    ASSERT_TRUE(quickLaunchPanel().isVisible());
    app->quickLaunch()->choosingTarget = true;
    desktopEvents.resignActive();
    monitors.clickOtherApplication();
    EXPECT_FALSE(monitors.clickLocally(MonitoredEvent{}));  // passed on, no window: still nothing closes
    EXPECT_TRUE(quickLaunchPanel().isVisible());
    EXPECT_TRUE(reasons(QStringLiteral("panel.closed")).isEmpty());

    // The chooser answered: the next resign-active closes as usual.
    app->quickLaunch()->choosingTarget = false;
    desktopEvents.resignActive();
    EXPECT_FALSE(quickLaunchPanel().isVisible());
    EXPECT_EQ(reasons(QStringLiteral("panel.closed")), QStringList{QStringLiteral("app_inactive")});
}

TEST_F(AppQuickLaunchTest, ThePanelFollowsItsContentHeightWithinItsLimits) {
    // The content's own height was reported at install; the panel opens at it.
    const double reported = app->quickLaunchContent()->panel()->height();
    EXPECT_EQ(app->quickLaunchHeight(), reported);
    clickQuickLaunch();
    EXPECT_EQ(quickLaunchPanel().contentSize(), QSizeF(404, std::max(reported, 220.0)));

    // More shortcuts make the content taller; the open panel grows with it.
    for (int n = 0; n < 12; ++n) {
        ASSERT_TRUE(app->quickLaunch()->saveWeb(QStringLiteral("https://site%1.example/").arg(n)));
    }
    settle();
    EXPECT_GT(app->quickLaunchHeight(), reported);
    EXPECT_EQ(quickLaunchPanel().contentSize(), app->panelSize(SettingsModule::quickLaunch));
    EXPECT_EQ(quickLaunchPanel().contentSize().height(), std::min(app->quickLaunchHeight(), 660.0));
}

}  // namespace
}  // namespace quillon::testing
