// The app item's menu in the app's appearance and language, following both while the app
// runs: its ground, and every entry's words (the Edit submenu's too) reading on it.
#include <QMenu>
#include <gtest/gtest.h>

#include "shell/app/MainMenu.h"
#include "tests/shell/AppTestSupport.h"
#include "tests/support/ShownContrast.h"

namespace quillon::testing {
namespace {

class AppMainMenuLookTest : public AppTest {};

// What is wrong with `menu` as drawn for `dark`; empty when nothing is.
std::string lookFault(QMenu& menu, bool dark) {
    std::string fault;
    const QColor ground = test::menuGround(menu);
    if ((ground.lightnessF() < 0.5) != dark) fault += " ground " + ground.name().toStdString();
    for (const test::ShownEntry& entry : test::menuEntryInks(menu)) {
        if (entry.text.contrast < 4.5) {
            fault += " \"" + entry.title.toStdString() + "\" at " + std::to_string(entry.text.contrast);
        }
    }
    return fault;
}

TEST_F(AppMainMenuLookTest, TheMenuFollowsTheAppearanceAndLanguageLive) {
    launch();
    MainMenu* main = app->mainMenu();
    ASSERT_TRUE(main);
    QMenu* edit = nullptr;
    for (QAction* action : main->menu()->actions()) {
        if (action->menu()) edit = action->menu();
    }
    ASSERT_TRUE(edit);
    const struct {
        AppAppearance appearance;
        AppLanguage language;
        bool dark;
        QString settings;
    } steps[] = {
        {AppAppearance::dark, AppLanguage::chinese, true, QStringLiteral("设置…")},
        {AppAppearance::dark, AppLanguage::english, true, QStringLiteral("Settings…")},
        {AppAppearance::light, AppLanguage::english, false, QStringLiteral("Settings…")},
        {AppAppearance::dark, AppLanguage::chinese, true, QStringLiteral("设置…")},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.settings.toStdString() + (step.dark ? " dark" : " light"));
        changePreferences([&](Preferences& value) {
            value.appearance = step.appearance;
            value.language = step.language;
        });
        EXPECT_EQ(app->mainMenu(), main) << "the same menu, retitled and recoloured";
        EXPECT_EQ(main->settingsAction()->text(), step.settings);
        EXPECT_EQ(lookFault(*main->menu(), step.dark), "");
        EXPECT_EQ(lookFault(*edit, step.dark), "") << "the Edit submenu";
    }
}

}  // namespace
}  // namespace quillon::testing
