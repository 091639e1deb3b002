// The settings window opened by the delegate: once when the bar is left with
// nothing to reach the app by (not again on every later change in that state), the
// content built by the handed-in factory for each opening, and the login item
// read at start and changed through the system integration.
#include <QLabel>

#include "platform/notifications/FakeNotificationCenter.h"
#include "platform/session/autostart/LoginItem.h"
#include "reminders/system/SystemIntegration.h"
#include "shell/app/SettingsWindow.h"
#include "tests/shell/AppTestSupport.h"

namespace quillon::testing {
namespace {

class SettingsOpeningTest : public AppTest {
protected:
    // Launched with a settings factory that records the page of every build.
    void launchWithFactory() {
        AppServices given = services({QStringLiteral("quillon-todo")});
        given.makeSettingsView = [this](QuillonTodoApp&, const SettingsViewRequest& request) {
            built.push_back(request.page);
            return new QLabel(caseName(request.page));
        };
        app = std::make_unique<QuillonTodoApp>(std::move(given));
        app->startRunning();
        settle();
    }
    std::vector<SettingsModule> built;
};

TEST_F(SettingsOpeningTest, AnEmptyBarOpensTheMenuBarPageOnceNotOnEveryLaterChange) {
    launchWithFactory();
    changePreferences([](Preferences& value) {
        value.showAppIcon = false;
        value.hiddenModules = {kFeatureModules.begin(), kFeatureModules.end()};
    });
    ASSERT_TRUE(app->settingsWindow());
    EXPECT_EQ(app->settingsWindow()->page(), SettingsModule::menuBar);
    EXPECT_EQ(built, std::vector<SettingsModule>{SettingsModule::menuBar});
    EXPECT_EQ(entries(QStringLiteral("window.opened")).size(), 1u);

    // The user goes on editing in the window: it stays where it is.
    app->openSettings(SettingsModule::general);
    changePreferences([](Preferences& value) { value.language = AppLanguage::english; });
    changePreferences([](Preferences& value) { value.todoMinutes = 40; });
    EXPECT_EQ(app->settingsWindow()->page(), SettingsModule::general);
    EXPECT_EQ(built, (std::vector<SettingsModule>{SettingsModule::menuBar, SettingsModule::general}));
    EXPECT_EQ(entries(QStringLiteral("window.opened")).size(), 2u);
    auto* label = qobject_cast<QLabel*>(app->settingsWindow()->content());
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), QStringLiteral("general"));

    // Leaving the state and entering it again opens the page again.
    changePreferences([](Preferences& value) { value.hiddenModules = {}; });
    changePreferences([](Preferences& value) {
        value.hiddenModules = {kFeatureModules.begin(), kFeatureModules.end()};
    });
    EXPECT_EQ(app->settingsWindow()->page(), SettingsModule::menuBar);
    EXPECT_EQ(entries(QStringLiteral("window.opened")).size(), 3u);
}

TEST_F(SettingsOpeningTest, AnEmptyBarAtStartOpensTheMenuBarPage) {
    makeApp();
    ASSERT_TRUE(app->preferences().update(
        [](Preferences& value) {
            value.showAppIcon = false;
            value.hiddenModules = {kFeatureModules.begin(), kFeatureModules.end()};
        },
        QStringLiteral("test")));
    app.reset();
    launch();
    ASSERT_TRUE(app->settingsWindow());
    EXPECT_EQ(app->settingsWindow()->page(), SettingsModule::menuBar);
    EXPECT_EQ(entries(QStringLiteral("window.opened")).size(), 1u);
}

class LoginItemWiringTest : public AppTest {
protected:
    // The delegate goes before the centre and the login item it was given.
    ~LoginItemWiringTest() override { app.reset(); }
    void launchBundled() {
        AppServices given = services({QStringLiteral("quillon-todo")});
        given.notifications = &center;
        given.runsFromBundle = true;
        given.loginItem = &loginItem;
        app = std::make_unique<QuillonTodoApp>(std::move(given));
        app->startRunning();
        settle();
    }
    FakeNotificationCenter center;
    FakeLoginItem loginItem;
};

TEST_F(LoginItemWiringTest, TheStateIsReadAtStartAndEveryRequestReadsItBack) {
    loginItem.enabled = true;
    launchBundled();
    SystemIntegration& system = *app->systemIntegration();
    EXPECT_TRUE(system.launchAtLogin());

    system.requestLaunchAtLogin(false);
    EXPECT_EQ(loginItem.requests, std::vector<bool>{false});
    EXPECT_FALSE(system.launchAtLogin());
    EXPECT_EQ(entries(QStringLiteral("launch_at_login.request_succeeded")).size(), 1u);

    // A refused request publishes its text and the switch shows the real state.
    loginItem.failure = Error::posix(13, QStringLiteral("Permission denied"));
    system.requestLaunchAtLogin(true);
    EXPECT_FALSE(system.launchAtLogin());
    EXPECT_EQ(system.error(), QStringLiteral("Permission denied"));
    const std::vector<LogEntry> failed = entries(QStringLiteral("launch_at_login.failed"));
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].module, QStringLiteral("system"));
}

}  // namespace
}  // namespace quillon::testing
