// Applying preferences: items hidden and shown, a hidden item's panel closed, the
// style and the language at once, the task-bar rule, a Ctrl-dragged order saved to
// the preferences file, and the to-do item's title and timer.
#include <QFile>

#include "shell/app/MainMenu.h"
#include "shell/app/SettingsWindow.h"
#include "tests/shell/AppTestSupport.h"

namespace quillon::testing {
namespace {

// Each test starts from a launched app, changes preferences through changePreferences and then
// reads the result from the fakes, the style or the log. Most expectations follow the change with
// no settle() in between, so they also hold the app to applying it before the call returns.
class PreferencesApplyTest : public AppTest {
protected:
    void SetUp() override { launch(); }
};

TEST_F(PreferencesApplyTest, HidingAModuleTakesItsItemOutOfTheBarAndClosesItsPanel) {
    // The panel has to be open first, or the checks that hiding the item closes it would pass
    // without proving anything.
    item(SettingsModule::todo)->fakeButton()->click();
    ASSERT_TRUE(todoPanel().isVisible());
    changePreferences([](Preferences& value) {
        value.hiddenModules = {SettingsModule::todo, SettingsModule::motto};
        value.showAppIcon = false;
    });
    EXPECT_FALSE(todoPanel().isVisible());
    // The whole list is compared, so the panel must close exactly once: a second close entry, or
    // another reason, fails here.
    EXPECT_EQ(reasons(QStringLiteral("panel.closed")), QStringList{QStringLiteral("dismissed")});
    EXPECT_FALSE(item(SettingsModule::todo)->isVisible());
    EXPECT_FALSE(item(SettingsModule::motto)->isVisible());
    EXPECT_TRUE(item(SettingsModule::pomodoro)->isVisible());
    EXPECT_FALSE(appItem()->isVisible());
    // The Pomodoro item is still in the bar, so the app can be reached and the settings must stay
    // shut.
    EXPECT_FALSE(app->settingsWindow());

    // With every item gone the settings open on their menu-bar page.
    changePreferences([](Preferences& value) {
        // showAppIcon is still false from the change above, so hiding the feature modules leaves
        // the bar with no item at all.
        value.hiddenModules = {kFeatureModules.begin(), kFeatureModules.end()};
    });
    ASSERT_TRUE(app->settingsWindow());
    EXPECT_EQ(app->settingsWindow()->page(), SettingsModule::menuBar);

    changePreferences([](Preferences& value) {
        value.hiddenModules = {};
        value.showAppIcon = true;
    });
    for (SettingsModule module : kFeatureModules) EXPECT_TRUE(item(module)->isVisible());
    EXPECT_TRUE(appItem()->isVisible());
}

TEST_F(PreferencesApplyTest, AppearanceThemeAndLanguageReachTheStyleAtOnce) {
    EXPECT_EQ(style.colorScheme(), ColorScheme::light);
    EXPECT_FALSE(style.isEnglish());
    EXPECT_EQ(app->mainMenu()->settingsAction()->text(), QStringLiteral("设置…"));

    changePreferences([](Preferences& value) {
        value.appearance = AppAppearance::dark;
        value.language = AppLanguage::english;
        value.panelTheme = PanelTheme::frosted;
    });
    EXPECT_EQ(style.colorScheme(), ColorScheme::dark);
    EXPECT_EQ(bar.appearance(), BarAppearance::dark);
    EXPECT_EQ(style.panelTheme(), PanelTheme::frosted);
    EXPECT_TRUE(style.isEnglish());
    EXPECT_EQ(app->mainMenu()->settingsAction()->text(), QStringLiteral("Settings…"));
    EXPECT_EQ(app->mainMenu()->quitAction()->text(), QStringLiteral("Quit PirelMenu"));
    EXPECT_EQ(appItem()->button()->toolTip(), QStringLiteral("PirelMenu Settings"));

    // "system" follows the desktop.
    changePreferences([](Preferences& value) { value.appearance = AppAppearance::system; });
    // The dark set above is dropped because the desktop does not prefer dark yet.
    EXPECT_EQ(style.colorScheme(), ColorScheme::light);
    // No preference changes here: the style and the bar have to react to the desktop's own change.
    desktopAppearance.setPrefersDark(true);
    EXPECT_EQ(style.colorScheme(), ColorScheme::dark);
    EXPECT_EQ(bar.appearance(), BarAppearance::dark);
}

TEST_F(PreferencesApplyTest, KeepInTaskBarDecidesThePolicyUnlessTheSettingsAreShown) {
    EXPECT_EQ(activation.policy(), ActivationPolicy::accessory);
    changePreferences([](Preferences& value) { value.keepInDock = true; });
    EXPECT_EQ(activation.policy(), ActivationPolicy::regular);
    changePreferences([](Preferences& value) { value.keepInDock = false; });
    EXPECT_EQ(activation.policy(), ActivationPolicy::accessory);

    app->openSettings(SettingsModule::general);
    // The change has nothing to do with the policy, but applying it must not fall back to
    // accessory while the settings are open, even though keepInDock is false.
    changePreferences([](Preferences& value) { value.showTodoTime = false; });
    EXPECT_EQ(activation.policy(), ActivationPolicy::regular);
}

TEST_F(PreferencesApplyTest, ACtrlDraggedOrderIsSavedAndSurvivesARestart) {
    const std::vector<SettingsModule> dragged{SettingsModule::motto, SettingsModule::todo, SettingsModule::pomodoro,
                                              SettingsModule::quickLaunch, SettingsModule::systemStatus};
    ASSERT_TRUE(items().menuBar().nativeOrderChanged(dragged));
    EXPECT_EQ(app->preferences().value().moduleOrder, dragged);
    EXPECT_EQ(entries(QStringLiteral("menuBar.nativeOrder.saved")).size(), 1u);

    // A second store reads the file afresh, so this proves the order reached the disk and not just
    // the running app's memory.
    PreferencesStore reread(dataFolder() + QStringLiteral("/preferences.json"), *log);
    EXPECT_EQ(reread.value().moduleOrder, dragged);

    // A new order applied later rebuilds the items in it.
    settle();
    EXPECT_EQ(items().menuBar().moduleOrder(), dragged);
}

TEST_F(PreferencesApplyTest, TheToDoItemShowsTheCutTitleAndItsRunningTimerEverySecond) {
    AppStore& store = app->store();
    ASSERT_TRUE(store.add(QStringLiteral("Write the quarterly report now")));
    // The snapshot's only item is the one just added, so first() gives its id.
    const QUuid id = store.snapshot().active.first().id;
    store.select(id);
    store.start(id, ClockMode::stopwatch, std::nullopt, time.now());
    // 65 seconds are one minute and five, shown as 01:05; the next single second must give 01:06.
    time.advance(65);
    settle();
    // The title keeps its first 16 of 30 characters before the ellipsis, and the time follows
    // uncut.
    EXPECT_EQ(items().titles().shownText(SettingsModule::todo),
              QStringLiteral("Write the quarte…  01:05"));
    time.advance(1);
    settle();
    EXPECT_EQ(items().titles().shownText(SettingsModule::todo),
              QStringLiteral("Write the quarte…  01:06"));

    // The timer is still running: only the time goes from the text, and the title stays cut at the
    // same place.
    changePreferences([](Preferences& value) { value.showTodoTime = false; });
    EXPECT_EQ(items().titles().shownText(SettingsModule::todo), QStringLiteral("Write the quarte…"));
}

}  // namespace
}  // namespace quillon::testing
