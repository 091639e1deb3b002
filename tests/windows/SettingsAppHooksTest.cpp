// The settings window as the entry point wires it: the General page's export button
// starts the delegate's diagnostics export, and the About page is the updates
// module's page, whose welcome button reaches the delegate.
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "diagnostics/DiagnosticsController.h"
#include "platform/motion/ReducedMotion.h"
#include "shell/app/SettingsWindow.h"
#include "tests/shell/AppTestSupport.h"
#include "updates/controller/AppUpdater.h"
#include "windows/settings/AppSettingsHooks.h"
#include "windows/settings/ModuleSettingsView.h"
#include "windows/settings/SettingsPage.h"

namespace quillon::testing {
namespace {

class SettingsAppHooksTest : public AppTest {
protected:
    void SetUp() override {
        AppServices given = services({QStringLiteral("quillon-todo")});
        given.makeSettingsView = settingsViewFactory(
            appSettingsHooks([this] { return app.get(); }, AppUpdater::shared(), nullptr));
        app = std::make_unique<QuillonTodoApp>(std::move(given));
        app->startRunning();
        settle();
        app->openSettings(SettingsModule::general);
        settle();
    }
    ModuleSettingsView* view() {
        return app->settingsWindow() ? qobject_cast<ModuleSettingsView*>(app->settingsWindow()->content()) : nullptr;
    }
};

TEST_F(SettingsAppHooksTest, TheGeneralPagesExportButtonAsksToExport) {
    ASSERT_TRUE(view());
    auto* button = view()->page()->findChild<QPushButton*>(QStringLiteral("settings-export-diagnostics"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(app->settingsWindow()->findChild<QMessageBox*>(QStringLiteral("diagnostics-confirmation")), nullptr);

    QTest::mouseClick(button, Qt::LeftButton);
    settle();
    EXPECT_NE(app->settingsWindow()->findChild<QMessageBox*>(QStringLiteral("diagnostics-confirmation")), nullptr);
}

TEST_F(SettingsAppHooksTest, TheAboutPageIsTheUpdatesPage) {
    ASSERT_TRUE(view());
    view()->navigate(SettingsModule::about);
    settle();
    EXPECT_NE(app->settingsWindow()->findChild<QWidget*>(QStringLiteral("about-settings-page")), nullptr);
    EXPECT_NE(app->settingsWindow()->findChild<QWidget*>(QStringLiteral("about-status-title")), nullptr);
}

}  // namespace
}  // namespace quillon::testing
