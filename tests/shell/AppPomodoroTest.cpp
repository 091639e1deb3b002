// The Pomodoro timer as the delegate wires it: the panel opens 344 wide under its item,
// the item shows the running time, the preferences' default lengths reach the store,
// and a finished focus period posts no notice while the panel is open and rings.
#include "pomodoro/store/PomodoroStore.h"
#include "tests/shell/AppTestSupport.h"

using namespace quillon;
using namespace quillon::testing;

namespace {

class AppPomodoroTest : public AppTest {
protected:
    RecordingPanel& pomodoroPanel() { return *panels.at(SettingsModule::pomodoro); }
};

TEST_F(AppPomodoroTest, ThePanelOpensUnderItsItemAndTheItemShowsTheRunningTime) {
    launch();
    const StatusImage idle = item(SettingsModule::pomodoro)->button()->image();
    item(SettingsModule::pomodoro)->fakeButton()->click();
    settle();
    ASSERT_TRUE(pomodoroPanel().isVisible());
    EXPECT_EQ(pomodoroPanel().contentSize().width(), 344);
    EXPECT_GE(pomodoroPanel().contentSize().height(), 220);

    ASSERT_TRUE(app->pomodoro().startFocus(time.now()));
    settle();
    EXPECT_EQ(app->pomodoro().menuText(), QStringLiteral("专注 15:00"));
    EXPECT_EQ(item(SettingsModule::pomodoro)->button()->accessibilityLabel(), QStringLiteral("番茄钟：专注 15:00"));
    EXPECT_FALSE(item(SettingsModule::pomodoro)->button()->image().sameAs(idle));  // the time is drawn in
}

TEST_F(AppPomodoroTest, ThePreferencesDefaultLengthsReachTheStore) {
    launch();
    EXPECT_EQ(app->pomodoro().state().focus.minutes, 15);
    changePreferences([](Preferences& value) { value.focusMinutes = 45; });
    EXPECT_EQ(app->pomodoro().state().focus.minutes, 45);
    EXPECT_EQ(app->pomodoro().state().rest.minutes, 5);  // only the changed length
    changePreferences([](Preferences& value) { value.restMinutes = 10; });
    EXPECT_EQ(app->pomodoro().state().rest.minutes, 10);
}

TEST_F(AppPomodoroTest, AFinishedFocusWithThePanelOpenPostsNoNoticeAndRings) {
    launch();
    changePreferences([](Preferences& value) { value.playPomodoroSound = true; });
    item(SettingsModule::pomodoro)->fakeButton()->click();
    settle();
    ASSERT_TRUE(app->pomodoro().startFocus(time.now()));
    time.advance(15 * 60 + 1);
    app->pomodoro().tick(time.now());
    settle();
    ASSERT_FALSE(entries(QStringLiteral("completion.skipped")).empty());
    EXPECT_EQ(entries(QStringLiteral("completion.skipped")).back().fields.at(QStringLiteral("reason")),
              QStringLiteral("panel_open"));
    EXPECT_TRUE(app->pomodoroSound().isAlerting());
    ASSERT_TRUE(app->pomodoro().completionReminder().has_value());

    // Stopping the sound ends the ringing in the menu bar.
    app->pomodoroSound().stop();
    if (app->pomodoroSound().onAlertStopped) app->pomodoroSound().onAlertStopped();
    settle();
    EXPECT_FALSE(app->pomodoro().completionReminder().has_value());
}

// A period ending within the minute readies the audio system for its alert sound, when
// that sound is on.
TEST_F(AppPomodoroTest, APeriodEndingWithinTheMinuteReadiesTheAlertSound) {
    launch();
    ASSERT_TRUE(app->pomodoro().startFocus(time.now()));  // 15 minutes, sound off
    time.advance(14 * 60 + 10);
    app->pomodoro().tick(time.now());
    settle();
    EXPECT_EQ(alertSoundPreparations, 0);
    changePreferences([](Preferences& value) { value.playPomodoroSound = true; });
    settle();
    EXPECT_EQ(alertSoundPreparations, 1);
}

}  // namespace
