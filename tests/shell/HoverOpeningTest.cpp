// Hover opening: the 0.35 s dwell on fake time, one opening per stay, a click
// marking the stay, and the delegate's poller following the trigger preference.
#include "shell/app/StatusItemHoverMonitor.h"
#include "tests/shell/AppTestSupport.h"

namespace quillon::testing {
namespace {

class HoverMonitorTest : public ::testing::Test {
protected:
    HoverMonitorTest()
        : monitor([this] { return target; }, [this](SettingsModule module) { opened.push_back(module); }, time, time) {}

    // Advances in poll steps.
    void polls(int count) {
        for (int i = 0; i < count; ++i) time.advance(StatusItemHoverMonitor::kPollInterval);
    }

    FakeTime time;
    std::optional<SettingsModule> target;
    std::vector<SettingsModule> opened;
    StatusItemHoverMonitor monitor;
};

TEST_F(HoverMonitorTest, OpensOnceAfterTheDwellAndOnlyWhileEnabled) {
    target = SettingsModule::todo;
    polls(10);
    EXPECT_TRUE(opened.empty());  // disabled: no poller at all
    EXPECT_EQ(time.activeTimerCount(), 0);

    monitor.setEnabled(true);
    monitor.setEnabled(true);  // a second enable keeps the one poller
    EXPECT_EQ(time.activeTimerCount(), 1);
    polls(4);  // first seen at the first poll; 0.3 s later: not yet
    EXPECT_TRUE(opened.empty());
    polls(1);
    EXPECT_EQ(opened, std::vector<SettingsModule>{SettingsModule::todo});
    polls(100);  // resting ten seconds more opens nothing more
    EXPECT_EQ(opened.size(), 1u);

    monitor.setEnabled(false);
    EXPECT_EQ(time.activeTimerCount(), 0);
    EXPECT_EQ(monitor.dwell(), StatusItemHoverDwell{});
}

TEST_F(HoverMonitorTest, MovingToAnotherItemOrLeavingStartsANewStay) {
    monitor.setEnabled(true);
    target = SettingsModule::todo;
    polls(3);
    target = SettingsModule::motto;  // the neighbour: the wait starts again
    polls(4);
    EXPECT_TRUE(opened.empty());
    polls(1);
    EXPECT_EQ(opened, std::vector<SettingsModule>{SettingsModule::motto});

    target.reset();
    polls(1);
    target = SettingsModule::motto;  // back on the same item: a new stay
    polls(5);
    EXPECT_EQ(opened.size(), 2u);
}

TEST_F(HoverMonitorTest, AClickMarksTheStaySoTheRestingPointerDoesNotReopen) {
    monitor.setEnabled(true);
    target = SettingsModule::todo;
    polls(1);
    monitor.markOpened(SettingsModule::todo);
    polls(20);
    EXPECT_TRUE(opened.empty());
}

using HoverOpeningTest = AppTest;

TEST_F(HoverOpeningTest, RestingOnAnItemOpensItsPanelWhileTheTriggerIsHover) {
    launch();
    EXPECT_FALSE(app->hoverMonitor().isEnabled());
    FakeStatusButton* button = item(SettingsModule::todo)->fakeButton();
    bar.setMouseLocation(button->window()->frame.center());
    button->enter();
    time.advance(1);
    EXPECT_FALSE(todoPanel().isVisible());  // trigger is click

    changePreferences([](Preferences& value) { value.panelTrigger = PanelTrigger::hover; });
    ASSERT_TRUE(app->hoverMonitor().isEnabled());
    // A held button (a Ctrl-drag, a click in progress) opens nothing.
    bar.setPressedMouseButtons(Qt::LeftButton);
    for (int i = 0; i < 10; ++i) time.advance(0.1);
    EXPECT_FALSE(todoPanel().isVisible());
    bar.setPressedMouseButtons(Qt::NoButton);
    for (int i = 0; i < 6; ++i) time.advance(0.1);
    ASSERT_TRUE(todoPanel().isVisible());
    EXPECT_EQ(reasons(QStringLiteral("panel.opened")), QStringList{QStringLiteral("hover")});

    // Closed by a click while the pointer rests there: hover does not reopen it.
    button->click();
    EXPECT_FALSE(todoPanel().isVisible());
    for (int i = 0; i < 20; ++i) time.advance(0.1);
    EXPECT_FALSE(todoPanel().isVisible());

    changePreferences([](Preferences& value) { value.panelTrigger = PanelTrigger::click; });
    EXPECT_FALSE(app->hoverMonitor().isEnabled());
}

}  // namespace
}  // namespace quillon::testing
