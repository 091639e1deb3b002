// Opening and closing module panels: clicks, the reasons every close is recorded
// with, outside clicks, anchors that cannot hold a panel, frozen widths, and the
// Ctrl+Z undo of the to-do panel.
#include "shell/app/SettingsWindow.h"
#include "tests/shell/AppTestSupport.h"

namespace quillon::testing {
namespace {

class AppPanelTest : public AppTest {
protected:
    void SetUp() override { launch(); }
    void clickTodo() { item(SettingsModule::todo)->fakeButton()->click(); }
};

TEST_F(AppPanelTest, AClickOpensThePanelUnderItsItemAndASecondClickClosesIt) {
    clickTodo();
    ASSERT_TRUE(todoPanel().isVisible());
    ASSERT_EQ(todoPanel().shownUnder.size(), 1u);
    EXPECT_EQ(todoPanel().shownUnder[0], item(SettingsModule::todo)->button());
    EXPECT_TRUE(app->isMonitoringOutsideClicks());
    EXPECT_TRUE(items().titles().isLocked());

    const std::vector<LogEntry> opened = entries(QStringLiteral("panel.opened"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].module, QStringLiteral("todo"));
    EXPECT_EQ(opened[0].fields.at(QStringLiteral("reason")), QStringLiteral("click"));
    EXPECT_EQ(opened[0].fields.at(QStringLiteral("width")), QStringLiteral("404.0"));
    EXPECT_EQ(opened[0].fields.at(QStringLiteral("height")), QStringLiteral("352.0"));
    EXPECT_TRUE(opened[0].fields.count(QStringLiteral("panel_frame")));

    clickTodo();
    EXPECT_FALSE(todoPanel().isVisible());
    EXPECT_FALSE(app->isMonitoringOutsideClicks());
    EXPECT_FALSE(items().titles().isLocked());
    const std::vector<LogEntry> closed = entries(QStringLiteral("panel.closed"));
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0].fields.at(QStringLiteral("reason")), QStringLiteral("toggle"));
    EXPECT_EQ(closed[0].fields.at(QStringLiteral("width")), QStringLiteral("404.0"));
}

TEST_F(AppPanelTest, EveryCloseIsRecordedWithItsReason) {
    const std::vector<std::pair<std::function<void()>, QString>> closes{
        {[this] { todoPanel().performClose(); }, QStringLiteral("dismissed")},  // Escape in the panel
        {[this] { monitors.clickOtherApplication(); }, QStringLiteral("outside_click")},
        {[this] { desktopEvents.resignActive(); }, QStringLiteral("app_inactive")},
        {[this] { desktopEvents.changeScreens(); }, QStringLiteral("screen_changed")},
        {[this] { desktopEvents.switchSpace(); }, QStringLiteral("space_changed")},
        {[this] { app->openSettings(SettingsModule::general); }, QStringLiteral("open_settings")},
    };
    QStringList expected;
    for (const auto& [close, reason] : closes) {
        clickTodo();
        ASSERT_TRUE(todoPanel().isVisible()) << qPrintable(reason);
        close();
        EXPECT_FALSE(todoPanel().isVisible()) << qPrintable(reason);
        EXPECT_FALSE(app->isMonitoringOutsideClicks()) << qPrintable(reason);
        expected.append(reason);
    }
    EXPECT_EQ(reasons(QStringLiteral("panel.closed")), expected);
    EXPECT_EQ(reasons(QStringLiteral("panel.opened")).size(), expected.size());
}

TEST_F(AppPanelTest, ClicksInsideThePanelOrOnTheBarKeepItOpenAndOthersCloseIt) {
    clickTodo();
    ASSERT_TRUE(todoPanel().isVisible());
    // A click inside the panel, or in a window it owns.
    EXPECT_FALSE(monitors.clickLocally(MonitoredEvent::in(todoPanel().window())));
    QWidget sheet(nullptr, Qt::Dialog);
    MonitoredEvent inSheet = MonitoredEvent::in(&sheet);
    inSheet.transientParents = {todoPanel().window()};
    monitors.clickLocally(inSheet);
    // A click on the bar (level above 24) is left to the item.
    MonitoredEvent onBar;
    QWidget strip;
    onBar.window = &strip;
    onBar.level = 25;
    monitors.clickLocally(onBar);
    // A click in another application while the pointer is over one of our module items.
    bar.setMouseLocation(item(SettingsModule::motto)->fakeButton()->window()->frame.center());
    item(SettingsModule::motto)->fakeButton()->enter();
    monitors.clickOtherApplication();
    EXPECT_TRUE(todoPanel().isVisible());
    EXPECT_TRUE(entries(QStringLiteral("panel.closed")).empty());

    // A click in an ordinary window of the app closes it; the click still goes on.
    QWidget window;
    EXPECT_FALSE(monitors.clickLocally(MonitoredEvent::in(&window)));
    EXPECT_FALSE(todoPanel().isVisible());
    EXPECT_EQ(reasons(QStringLiteral("panel.closed")), QStringList{QStringLiteral("outside_click")});
}

// Our bar is ours: a press on one of its items is the item's, one on its empty part
// is a click outside the panels.
TEST_F(AppPanelTest, APressOnTheEmptyPartOfTheBarClosesThePanels) {
    QWidget strip;
    const quint64 stripWindow = quint64(strip.winId());
    ASSERT_NE(stripWindow, 0u);
    QRectF rightmost;
    for (SettingsModule module : kFeatureModules) {
        FakeStatusButton* button = item(module)->fakeButton();
        StatusItemWindow window = button->window().value();
        window.number = stripWindow;
        button->setWindow(window);
        rightmost = rightmost.isNull() ? window.frame : rightmost.united(window.frame);
    }
    const auto pressAt = [&](QPointF where) {
        MonitoredEvent press = MonitoredEvent::in(&strip);
        press.level = kStatusWindowLevel;
        press.globalPosition = where;
        press.button = Qt::LeftButton;
        return monitors.clickLocally(press);
    };
    clickTodo();
    ASSERT_TRUE(todoPanel().isVisible());
    EXPECT_FALSE(pressAt(item(SettingsModule::motto)->fakeButton()->window()->frame.center()));
    EXPECT_TRUE(todoPanel().isVisible());

    EXPECT_FALSE(pressAt(QPointF(rightmost.left() - 40, rightmost.center().y())));  // the event still goes on
    EXPECT_FALSE(todoPanel().isVisible());
    EXPECT_EQ(reasons(QStringLiteral("panel.closed")), QStringList{QStringLiteral("outside_click")});
}

TEST_F(AppPanelTest, AHiddenItemOrAnItemThatCannotAnchorOpensNothing) {
    changePreferences([](Preferences& value) { value.hiddenModules = {SettingsModule::todo}; });
    app->showPanel(SettingsModule::todo, QStringLiteral("click"));
    EXPECT_FALSE(todoPanel().isVisible());
    EXPECT_TRUE(entries(QStringLiteral("panel.open_rejected")).empty());

    changePreferences([](Preferences& value) { value.hiddenModules = {}; });
    // The item's window is not on screen.
    item(SettingsModule::todo)->fakeButton()->setWindow(std::nullopt);
    clickTodo();
    EXPECT_FALSE(todoPanel().isVisible());
    const std::vector<LogEntry> rejected = entries(QStringLiteral("panel.open_rejected"));
    ASSERT_EQ(rejected.size(), 1u);
    EXPECT_EQ(rejected[0].fields.at(QStringLiteral("rejection")), QStringLiteral("unavailable_button"));
    EXPECT_EQ(rejected[0].fields.at(QStringLiteral("reason")), QStringLiteral("click"));
    EXPECT_FALSE(items().titles().isLocked());
}

TEST_F(AppPanelTest, TheToDoPanelIsNoTallerThanTheRoomUnderItsItem) {
    todoPanel().maximum = 300.5;
    clickTodo();
    EXPECT_EQ(todoPanel().contentSize(), QSizeF(404, 300.5));
    todoPanel().performClose();
    todoPanel().maximum = -20;  // no room at all still gives a panel of one point
    clickTodo();
    EXPECT_EQ(todoPanel().contentSize(), QSizeF(404, 1));
}

TEST_F(AppPanelTest, CtrlZInTheOpenPanelUndoesTheLastChangeOnly) {
    ASSERT_TRUE(app->store().add(QStringLiteral("Buy milk")));
    const TodoItem added = app->store().snapshot().active.first();
    MonitoredEvent ctrlZ;
    ctrlZ.key = Qt::Key_Z;
    ctrlZ.modifiers = Qt::ControlModifier;

    // Closed panel: the key goes on.
    app->store().complete(added);
    EXPECT_FALSE(monitors.pressKey(ctrlZ));
    EXPECT_TRUE(app->store().snapshot().active.isEmpty());

    clickTodo();
    MonitoredEvent ctrlShiftZ = ctrlZ;
    ctrlShiftZ.modifiers = Qt::ControlModifier | Qt::ShiftModifier;
    EXPECT_FALSE(monitors.pressKey(ctrlShiftZ));
    EXPECT_TRUE(app->store().snapshot().active.isEmpty());

    EXPECT_TRUE(monitors.pressKey(ctrlZ));
    ASSERT_EQ(app->store().snapshot().active.size(), 1);
    EXPECT_EQ(app->store().snapshot().active.first().id, added.id);
    // Nothing left to undo: the key goes on.
    EXPECT_FALSE(monitors.pressKey(ctrlZ));
}

}  // namespace
}  // namespace quillon::testing

namespace quillon::testing {
namespace {

// While a panel is open the items keep their widths, so the panel's item stays under
// the pointer: completing the displayed to-do, undoing it and the clock ticking on
// may widen the to-do item but never narrow it or empty its title.
TEST_F(AppPanelTest, FrozenWidthsNeverNarrowWhileThePanelIsOpen) {
    ASSERT_TRUE(app->store().add(QStringLiteral("Write the quarterly report")));
    ASSERT_TRUE(app->store().add(QStringLiteral("Go")));
    const TodoItem first = app->store().snapshot().active.first();
    app->store().select(first.id);
    settle();
    clickTodo();
    ASSERT_TRUE(items().titles().isLocked());
    double frozen = item(SettingsModule::todo)->length();
    const auto check = [&](const char* step) {
        for (int tick = 0; tick < 4; ++tick) {
            time.advance(0.5);
            settle();
            const double now = item(SettingsModule::todo)->length();
            EXPECT_GE(now, frozen) << step << ", tick " << tick;
            EXPECT_FALSE(items().titles().shownText(SettingsModule::todo).value_or(QString()).isEmpty())
                << step << ", tick " << tick;
            frozen = std::max(frozen, now);
        }
    };
    check("opened");
    app->store().complete(first);
    settle();
    check("after the completion");
    MonitoredEvent ctrlZ;
    ctrlZ.key = Qt::Key_Z;
    ctrlZ.modifiers = Qt::ControlModifier;
    EXPECT_TRUE(monitors.pressKey(ctrlZ));
    settle();
    check("after the undo");
}

}  // namespace
}  // namespace quillon::testing
