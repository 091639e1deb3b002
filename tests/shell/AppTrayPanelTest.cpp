// Module panels opened from tray items, which have no windows: each opens where the
// tray last placed its item (or at the screen's top-right corner) and closes on the
// next activation, a press on the open panel's own icon is left to that icon (but not one
// on our cover over the desktop's own panel, which the icon never hears), an
// anchor without a usable screen is still refused, and the app's item carries the
// app menu for the tray to show.
#include "platform/menubar/X11DesktopShield.h"
#include "shell/app/MainMenu.h"
#include "tests/shell/AppTestSupport.h"

namespace quillon::testing {
namespace {

class AppTrayPanelTest : public AppTest {
protected:
    void SetUp() override {
        bar.setReportsGeometry(false);
        launch();
    }
    // The tray activated the item at `position` (y-down), as a tray does on a click.
    void activate(SettingsModule module, QPointF position) {
        FakeStatusButton* button = item(module)->fakeButton();
        button->setReportedPlace(StatusItemPlace{QRectF(position, QSizeF(0, 0)), StatusItemPlace::Source::activation});
        button->click();
    }
    const LogEntry lastOf(const QString& event) {
        const std::vector<LogEntry> found = entries(event);
        EXPECT_FALSE(found.empty()) << qPrintable(event);
        return found.empty() ? LogEntry{} : found.back();
    }
};

TEST_F(AppTrayPanelTest, EveryModuleItemOpensItsPanelWhereTheTrayActivatedItAndTheNextActivationClosesIt) {
    double x = 300;
    ASSERT_GE(panels.size(), 3u);  // the modules whose panels the test's services build
    for (const auto& [module, made] : panels) {
        SCOPED_TRACE(qPrintable(caseName(module)));
        RecordingPanel& panel = *made;
        activate(module, QPointF(x, 10));
        ASSERT_TRUE(panel.isVisible());
        EXPECT_EQ(panel.shownUnder.back(), item(module)->button());
        const LogEntry opened = lastOf(QStringLiteral("panel.opened"));
        EXPECT_EQ(opened.module, caseName(module));
        EXPECT_EQ(opened.fields.at(QStringLiteral("anchor_source")), QStringLiteral("activation"));
        // y-up on the 900-high screen.
        EXPECT_EQ(opened.fields.at(QStringLiteral("anchor_frame")), QStringLiteral("{{%1, 890}, {0, 0}}").arg(x));

        activate(module, QPointF(x, 10));
        EXPECT_FALSE(panel.isVisible());
        EXPECT_EQ(reasons(QStringLiteral("panel.closed")).last(), QStringLiteral("toggle"));
        x += 40;
    }
    EXPECT_TRUE(entries(QStringLiteral("panel.open_rejected")).empty());
}

TEST_F(AppTrayPanelTest, WithoutAReportedPlaceThePanelOpensAtTheTopRightOfTheScreen) {
    // A short available area, so that the panel's height limit shows which screen it took.
    ScreenInfo screen = *bar.mainScreen();
    screen.visibleFrame = QRectF(0, 24, 1440, 300);
    bar.setScreens({screen});
    item(SettingsModule::pomodoro)->fakeButton()->click();
    ASSERT_TRUE(panels.at(SettingsModule::pomodoro)->isVisible());
    const LogEntry opened = lastOf(QStringLiteral("panel.opened"));
    EXPECT_EQ(opened.fields.at(QStringLiteral("anchor_source")), QStringLiteral("screen_corner"));
    // The available area's top-right corner, y-up on the 900-high screen.
    EXPECT_EQ(opened.fields.at(QStringLiteral("anchor_frame")), QStringLiteral("{{1416, 876}, {24, 0}}"));
    EXPECT_EQ(panels.at(SettingsModule::pomodoro)->contentSize().height(), 300 - 40);
}

TEST_F(AppTrayPanelTest, AnAnchorWithoutAUsableScreenIsStillRefused) {
    const auto rejection = [&] {
        item(SettingsModule::todo)->fakeButton()->click();
        EXPECT_FALSE(todoPanel().isVisible());
        return lastOf(QStringLiteral("panel.open_rejected")).fields.at(QStringLiteral("rejection"));
    };
    ScreenInfo broken = *bar.mainScreen();
    broken.visibleFrame = QRectF(0, qQNaN(), 1440, 876);
    bar.setScreens({broken});
    EXPECT_EQ(rejection(), QStringLiteral("invalid_geometry"));
    broken.visibleFrame = QRectF(0, 24, 1440, 0);
    bar.setScreens({broken});
    EXPECT_EQ(rejection(), QStringLiteral("invalid_geometry"));
    bar.setScreens({});
    EXPECT_EQ(rejection(), QStringLiteral("missing_screen"));
}

TEST_F(AppTrayPanelTest, APressOnTheOpenPanelsOwnIconIsLeftToTheIconAndOthersClose) {
    // A status-notifier tray: only the activation's position is known, somewhere on the icon.
    activate(SettingsModule::todo, QPointF(600, 10));
    ASSERT_TRUE(todoPanel().isVisible());
    bar.setMouseLocation(QPointF(612, 4));  // the press of the next click on that icon
    monitors.clickOtherApplication();
    EXPECT_TRUE(todoPanel().isVisible());
    activate(SettingsModule::todo, QPointF(612, 4));
    EXPECT_FALSE(todoPanel().isVisible());
    EXPECT_EQ(reasons(QStringLiteral("panel.closed")), QStringList{QStringLiteral("toggle")});

    activate(SettingsModule::todo, QPointF(600, 10));
    bar.setMouseLocation(QPointF(680, 10));  // another icon of the tray
    monitors.clickOtherApplication();
    EXPECT_FALSE(todoPanel().isVisible());
    EXPECT_EQ(reasons(QStringLiteral("panel.closed")).last(), QStringLiteral("outside_click"));

    // An XEmbed tray: the icon is one of our own windows and its geometry is known.
    FakeStatusButton* pomodoro = item(SettingsModule::pomodoro)->fakeButton();
    pomodoro->setReportedPlace(StatusItemPlace{QRectF(700, 2, 22, 22), StatusItemPlace::Source::iconGeometry});
    pomodoro->click();
    ASSERT_TRUE(panels.at(SettingsModule::pomodoro)->isVisible());
    QWidget trayIcon;
    MonitoredEvent onIcon = MonitoredEvent::in(&trayIcon);
    onIcon.globalPosition = QPointF(720, 20);
    monitors.clickLocally(onIcon);
    EXPECT_TRUE(panels.at(SettingsModule::pomodoro)->isVisible());
    MonitoredEvent beside = onIcon;
    beside.globalPosition = QPointF(725, 20);  // the next icon
    monitors.clickLocally(beside);
    EXPECT_FALSE(panels.at(SettingsModule::pomodoro)->isVisible());
}

TEST_F(AppTrayPanelTest, APressTheBarNeverGotClosesThePanelEvenOnItsOwnIcon) {
    // sway's bars are covered while a panel is open: the icon never sees the press.
    activate(SettingsModule::todo, QPointF(600, 10));
    ASSERT_TRUE(todoPanel().isVisible());
    bar.setMouseLocation(QPointF(612, 4));
    MonitoredEvent onIcon;
    onIcon.globalPosition = QPointF(612, 4);
    onIcon.button = Qt::LeftButton;
    onIcon.onCover = true;
    monitors.clickOtherApplication(onIcon);
    EXPECT_FALSE(todoPanel().isVisible());
    EXPECT_EQ(reasons(QStringLiteral("panel.closed")), QStringList{QStringLiteral("outside_click")});
}

TEST_F(AppTrayPanelTest, APressOnTheCoverOverTheDesktopsOwnPanelClosesEvenWhereTheOpenPanelsIconIs) {
    // Where the tray's panel is the compositor's own, a cover of ours takes the press over
    // it: the icon under the cover never hears it, so nothing is left to the icon.
    activate(SettingsModule::todo, QPointF(600, 10));
    ASSERT_TRUE(todoPanel().isVisible());
    QWidget cover;
    cover.setProperty(X11DesktopShield::kWindowProperty, true);
    MonitoredEvent press = MonitoredEvent::in(&cover);
    ASSERT_TRUE(press.onCover);
    press.globalPosition = QPointF(612, 4);  // on the open panel's icon
    press.button = Qt::LeftButton;
    monitors.clickLocally(press);
    EXPECT_FALSE(todoPanel().isVisible());
    EXPECT_EQ(reasons(QStringLiteral("panel.closed")), QStringList{QStringLiteral("outside_click")});
}

TEST_F(AppTrayPanelTest, TheAppItemCarriesTheAppMenuForTheTrayToShow) {
    ASSERT_NE(app->mainMenu(), nullptr);
    EXPECT_EQ(appItem()->button()->menu(), app->mainMenu()->menu());
    // A new language retitles the menu the item holds.
    changePreferences([](Preferences& value) { value.language = AppLanguage::english; });
    EXPECT_EQ(appItem()->button()->menu(), app->mainMenu()->menu());
    EXPECT_TRUE(app->mainMenu()->isEnglish());
}

}  // namespace
}  // namespace quillon::testing
