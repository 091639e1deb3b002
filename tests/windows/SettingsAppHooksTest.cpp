// The settings window as the entry point wires it: the General page's export button
// starts the delegate's diagnostics export, both export buttons follow the export as
// it runs, and the About page is the updates module's page, whose welcome button
// reaches the delegate.
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSemaphore>
#include <QTest>
#include <cmath>

#include "diagnostics/DiagnosticsController.h"
#include "platform/motion/ReducedMotion.h"
#include "shell/app/SettingsWindow.h"
#include "tests/shell/AppTestSupport.h"
#include "updates/controller/AppUpdater.h"
#include "updates/views/AboutSettingsPage.h"
#include "ui-kit/settings/SettingsRow.h"
#include "ui-kit/settings/SettingsSection.h"
#include "ui-kit/settings/SettingsStyle.h"
#include "ui-kit/style/Contrast.h"
#include "windows/settings/AppSettingsHooks.h"
#include "windows/settings/ModuleSettingsView.h"
#include "windows/settings/SettingsErrorBanner.h"
#include "windows/settings/SettingsPage.h"
#include "tests/windows/SettingsTestSupport.h"
#include "windows/welcome/WelcomeTexts.h"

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

TEST_F(SettingsAppHooksTest, BothExportButtonsFollowTheExportAsItRuns) {
    ASSERT_TRUE(view());
    // A preferences file that cannot be read: the banner shows, with its own export button.
    const QString preferencesFile = dataFolder() + QStringLiteral("/preferences.json");
    QFile::remove(preferencesFile);
    QDir().mkpath(preferencesFile);
    app->preferences().reload();
    settle();
    ASSERT_TRUE(view()->banner()->isVisible());

    DiagnosticsController& diagnostics = app->diagnostics();
    std::function<void(std::optional<QString>)> chosen;
    diagnostics.setSaveDialog([&chosen](QWidget*, const DiagnosticsSaveRequest&, std::function<void(std::optional<QString>)> answer) {
        chosen = std::move(answer);
    });
    // The archive is held back until the test lets it go (and always before the test ends).
    auto gate = std::make_shared<QSemaphore>();
    struct Opener {
        std::shared_ptr<QSemaphore> gate;
        ~Opener() { gate->release(); }
    } opener{gate};
    diagnostics.setExporter([gate](const QString&, const DiagnosticSnapshot&, const DiagnosticExportSources&, bool, Date) {
        gate->acquire();
        return DiagnosticExportResult{};
    });

    // Nothing refreshes the page by hand: the buttons follow the controller.
    const auto buttonsShow = [this](const char* text, bool enabled) {
        auto* page = view()->page()->findChild<QPushButton*>(QStringLiteral("settings-export-diagnostics"));
        for (QPushButton* button : {page, view()->banner()->exportButton()}) {
            EXPECT_EQ(button->text(), QString::fromUtf8(text)) << button->objectName().toStdString();
            EXPECT_EQ(button->isEnabled(), enabled) << button->objectName().toStdString();
        }
    };
    buttonsShow("导出诊断信息…", true);
    QTest::mouseClick(view()->banner()->exportButton(), Qt::LeftButton);
    settle();
    auto* confirmation = app->settingsWindow()->findChild<QMessageBox*>(QStringLiteral("diagnostics-confirmation"));
    ASSERT_NE(confirmation, nullptr);
    for (QAbstractButton* button : confirmation->buttons()) {
        if (button->text() == QStringLiteral("导出…")) button->click();
    }
    settle();
    ASSERT_TRUE(chosen) << "no save dialog";
    buttonsShow("导出诊断信息…", false);  // choosing the destination

    chosen(folders.file(QStringLiteral("out.zip")));
    buttonsShow("正在导出…", false);

    gate->release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !diagnostics.isExporting(); }, 20000));
    buttonsShow("导出诊断信息…", true);
}

TEST_F(SettingsAppHooksTest, TheAboutPageIsTheUpdatesPage) {
    ASSERT_TRUE(view());
    view()->navigate(SettingsModule::about);
    settle();
    EXPECT_NE(app->settingsWindow()->findChild<QWidget*>(QStringLiteral("about-settings-page")), nullptr);
    EXPECT_NE(app->settingsWindow()->findChild<QWidget*>(QStringLiteral("about-status-title")), nullptr);
}

// How a text reads where it is drawn: in the window's picture, the mark that stands
// furthest from the commonest colour (the ground) within the widget's frame, and
// the ratio a settings row's detail colour would have on that same ground.
struct ShownContrast {
    double text = 1;
    double rowDetail = 1;
};
ShownContrast shownContrast(const QImage& window, QWidget* root, QWidget* text) {
    const QRect frame(text->mapTo(root, QPoint(0, 0)), text->size());
    const QImage part = window.copy(frame);
    const QColor ground = faceColor(part);
    QColor mark = ground;
    for (int y = 0; y < part.height(); ++y)
        for (int x = 0; x < part.width(); ++x)
            if (std::abs(qGray(part.pixel(x, y)) - qGray(ground.rgb())) > std::abs(qGray(mark.rgb()) - qGray(ground.rgb())))
                mark = QColor::fromRgb(part.pixel(x, y));
    return {contrastRatio(mark, ground), contrastRatio(settingsStyle::secondary(), ground)};
}

TEST_F(SettingsAppHooksTest, TheSidebarFooterFollowsLanguageAndAppearanceWhileOpen) {
    ASSERT_TRUE(view());
    auto version = [this] { return view()->findChild<QLabel*>(QStringLiteral("sidebar-version")); };
    ASSERT_TRUE(version());
    EXPECT_TRUE(version()->text().endsWith(QString::fromUtf8("内测版")));

    changePreferences([](Preferences& value) { value.language = AppLanguage::english; });
    ASSERT_TRUE(view() && version());
    EXPECT_TRUE(version()->text().endsWith(QStringLiteral("Internal Test"))) << version()->text().toStdString();

    // In both appearances the version reads on the sidebar at 4.5:1 (less a little that
    // the antialiasing of its small type takes), and at least as the pages' secondary
    // texts would read there.
    for (const AppAppearance appearance : {AppAppearance::dark, AppAppearance::light}) {
        SCOPED_TRACE(appearance == AppAppearance::dark ? "dark" : "light");
        const SharedAppearance shown(appearance);  // what the app's windows are drawn in
        settle();
        ASSERT_TRUE(view() && version());
        keepShot(view(), appearance == AppAppearance::dark ? QStringLiteral("footer-dark") : QStringLiteral("footer-light"));
        const ShownContrast contrast = shownContrast(view()->grab().toImage(), view(), version());
        EXPECT_GE(contrast.text, 4.3);
        EXPECT_GE(contrast.text, contrast.rowDetail - 0.3) << "against a row detail's " << contrast.rowDetail;
    }
}

TEST_F(SettingsAppHooksTest, TheAboutPagesDisabledUpdateButtonLooksDisabled) {
    ASSERT_TRUE(view());
    view()->navigate(SettingsModule::about);
    settle();
    auto* update = view()->findChild<QPushButton*>(QStringLiteral("about-primary-action"));
    QPushButton* welcome = nullptr;
    for (QPushButton* button : view()->findChildren<QPushButton*>())
        if (button->text() == QString::fromUtf8("查看欢迎页…")) welcome = button;
    ASSERT_TRUE(update && welcome);
    ASSERT_FALSE(update->isEnabled()) << "a build without an update feed";
    ASSERT_TRUE(welcome->isEnabled());
    EXPECT_LT(inkContrast(update) * 10, inkContrast(welcome) * 6) << inkContrast(update) << " against " << inkContrast(welcome);
}

// The About page is drawn like the other pages: their sections and rows, and its
// secondary texts (tagline, version, build, update detail) read as the rows' details do.
TEST_F(SettingsAppHooksTest, TheAboutPageReadsLikeTheOtherPages) {
    for (const AppAppearance appearance : {AppAppearance::light, AppAppearance::dark}) {
        SCOPED_TRACE(appearance == AppAppearance::dark ? "dark" : "light");
        const SharedAppearance shown(appearance);
        ASSERT_TRUE(view());
        view()->navigate(SettingsModule::about);
        settle();
        QWidget* page = view()->findChild<QWidget*>(QStringLiteral("about-settings-page"));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->findChildren<SettingsSection*>().size(), 3);  // identity, update, getting started
        EXPECT_EQ(page->findChildren<SettingsRow*>().size(), 4);      // version, build, automatic updates, welcome
        for (QFrame* frame : page->findChildren<QFrame*>()) {
            EXPECT_EQ(frame->frameShape(), QFrame::NoFrame) << frame->objectName().toStdString();
        }
        const QImage window = view()->grab().toImage();
        // The build ("1", or "—") is too thin a glyph to show its colour at full coverage:
        // it is drawn in the version's colour.
        auto* build = page->findChild<QLabel*>(QStringLiteral("about-build"));
        auto* version = page->findChild<QLabel*>(QStringLiteral("about-version"));
        ASSERT_TRUE(build && version);
        EXPECT_EQ(build->palette().color(build->foregroundRole()), version->palette().color(version->foregroundRole()));
        for (const char* name : {"about-tagline", "about-version", "about-status-detail"}) {
            auto* text = page->findChild<QLabel*>(QString::fromUtf8(name));
            ASSERT_NE(text, nullptr) << name;
            ASSERT_TRUE(text->isVisible()) << name;
            const ShownContrast contrast = shownContrast(window, view(), text);
            EXPECT_GE(contrast.text, 3.3) << name;
            EXPECT_NEAR(contrast.text, contrast.rowDetail, 0.6) << name << " reads unlike a row's detail";
        }
        keepShot(view(), appearance == AppAppearance::dark ? QStringLiteral("about-dark") : QStringLiteral("about-light"));
    }
}

TEST_F(SettingsAppHooksTest, TheAboutPageShowsTheWelcomesTagline) {
    for (const bool english : {true, false}) {
        SCOPED_TRACE(english ? "English" : "Chinese");
        AboutSettingsPage page(english, AppUpdater::shared(), [] {});
        auto* tagline = page.findChild<QLabel*>(QStringLiteral("about-tagline"));
        ASSERT_NE(tagline, nullptr);
        EXPECT_EQ(tagline->text(), WelcomeTexts::tagline(english));
        EXPECT_FALSE(tagline->text().isEmpty());
    }
}

}  // namespace
}  // namespace quillon::testing
