/*
 * Checks what the update views show and do for each state of the controller, in English and
 * Chinese. Every test drives a real controller over the fake engine, either by scripting the
 * engine's next outcome or by calling the controller directly, then reads the widgets by object
 * name. Clicks travel the other way, from a widget through the controller to flags on the engine.
 * Most views are never shown on a screen, so the checks rely on explicit state such as isHidden()
 * and on target sizes.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>

#include "tests/updates/UpdaterTestSupport.h"
#include "platform/motion/FakeReducedMotion.h"
#include "updates/views/AboutSettingsPage.h"
#include "updates/views/SidebarUpdateButton.h"
#include "updates/views/SidebarUpdateFooter.h"
#include "updates/views/UpdateViews.h"

namespace quillon {
namespace {

// A label that does not exist gives "<missing>", so a renamed object fails the comparison with a
// clear message instead of crashing on a null pointer.
QString textOf(QWidget& root, const char* name) {
    auto* label = root.findChild<QLabel*>(QString::fromUtf8(name));
    return label ? label->text() : QStringLiteral("<missing>");
}

TEST(AboutSettingsPage, ADefaultBuildSaysUpdatesAreNotConfiguredAndLogsNothing) {
    test::UpdaterHarness harness;
    // The default build: no feed address and no key in Info.json.
    Json info = test::validInfo();
    // The harness's dictionary passes the configuration checks, so both keys are removed to get
    // the unconfigured state. Passing nullptr for the settings still uses the harness's own file.
    info.erase("SUFeedURL");
    info.erase("SUPublicEDKey");
    auto updater = harness.make(nullptr, info);
    updater->start();
    for (bool english : {true, false}) {
        AboutSettingsPage page(english, *updater, {}, AppBuildInformation::from(info));
        EXPECT_EQ(textOf(page, "about-status-title"),
                  english ? QStringLiteral("Updates aren't configured") : QString::fromUtf8("更新服务尚未配置"));
        EXPECT_EQ(textOf(page, "about-status-detail"),
                  english ? QStringLiteral("Use an app build with updates configured.") : QString::fromUtf8("请使用已配置更新服务的应用版本。"));
        auto* primary = page.findChild<QPushButton*>(QStringLiteral("about-primary-action"));
        EXPECT_FALSE(primary->isEnabled());
        // The page is never shown, so isVisible() would be false for every row. isHidden() tells
        // whether the row itself was hidden.
        EXPECT_TRUE(page.findChild<QWidget*>(QStringLiteral("about-automatic-row"))->isHidden());
        EXPECT_EQ(page.findChild<QPushButton*>(QStringLiteral("about-show-welcome")), nullptr) << "no welcome callback";
        EXPECT_EQ(textOf(page, "about-version"), english ? QStringLiteral("V1.0.0 Internal Test") : QString::fromUtf8("V1.0.0 内测版"));
        EXPECT_EQ(textOf(page, "about-build"), QStringLiteral("1"));
    }
    // Neither starting the controller nor building both pages may write an update event: a build
    // without updates is a normal state, not a failure.
    EXPECT_TRUE(harness.logs.events(QStringLiteral("update")).empty());
}

TEST(AboutSettingsPage, BuildInformationWithMissingOrOddValues) {
    // The version is a number where text is expected, and the build is absent. The version then
    // falls back to 0.0.1, while the build stays empty and appears as a dash.
    const AppBuildInformation odd = AppBuildInformation::from(Json{{"CFBundleShortVersionString", 3}});
    EXPECT_EQ(odd.version, QStringLiteral("0.0.1"));
    EXPECT_EQ(odd.build, std::nullopt);
    test::UpdaterHarness harness;
    auto updater = harness.make();
    AboutSettingsPage page(true, *updater, [] {}, odd);
    EXPECT_EQ(textOf(page, "about-version"), QStringLiteral("V0.0.1 Internal Test"));
    EXPECT_EQ(textOf(page, "about-build"), QString::fromUtf8("—"));
}

TEST(AboutSettingsPage, FollowsTheControllerThroughACycle) {
    test::UpdaterHarness harness;
    auto updater = harness.make();
    updater->start();
    int welcomed = 0;
    // One page lives through the whole test, so each later expectation also proves that it follows
    // the controller without being rebuilt.
    AboutSettingsPage page(true, *updater, [&] { ++welcomed; });
    auto* primary = page.findChild<QPushButton*>(QStringLiteral("about-primary-action"));
    auto* progress = page.findChild<QWidget*>(QStringLiteral("about-progress-row"));
    auto* automatic = page.findChild<QAbstractButton*>(QStringLiteral("about-automatic-switch"));
    EXPECT_EQ(textOf(page, "about-status-title"), QStringLiteral("Updates haven't been checked"));
    EXPECT_TRUE(primary->isEnabled());
    EXPECT_TRUE(automatic->isChecked());

    // The controller is told about the download directly. The row waits for the first known
    // fraction, 0.42, while the button is already disabled.
    updater->willDownloadUpdate(FakeUpdater::defaultItem());
    EXPECT_TRUE(progress->isHidden()) << "no row while the size is unknown";
    EXPECT_FALSE(primary->isEnabled());
    updater->receivedDownloadProgress(0.42);
    EXPECT_FALSE(progress->isHidden());

    harness.engine->nextOutcome = FakeUpdater::Outcome::found;
    harness.engine->replayFound(true);
    // The title contains an ampersand, which Qt button text treats as a mnemonic mark. The
    // accessible name gives the title as read out; titles without an ampersand can be compared
    // through text().
    EXPECT_EQ(test::shownTitle(primary), QStringLiteral("Restart & Install"));
    EXPECT_TRUE(primary->isEnabled());
    EXPECT_EQ(textOf(page, "about-status-detail"), QStringLiteral("V1.1.0 is downloaded. Click to install and restart."));
    primary->click();
    EXPECT_TRUE(harness.engine->installedAndRelaunched);
    EXPECT_EQ(primary->text(), QStringLiteral("Installing…"));

    // The switch reads on only when both flags are; switching it on sets both.
    harness.engine->setAutomaticallyDownloadsUpdates(false);
    // Turning off automatic downloads alone is enough to clear the switch, since it stands for
    // both settings together.
    EXPECT_FALSE(automatic->isChecked());
    automatic->click();
    EXPECT_TRUE(harness.engine->automaticallyDownloadsUpdates());
    EXPECT_TRUE(harness.engine->automaticallyChecksForUpdates());

    page.findChild<QPushButton*>(QStringLiteral("about-show-welcome"))->click();
    EXPECT_EQ(welcomed, 1);
}

TEST(AboutSettingsPage, ReadyWithoutAnInstallActionDisablesTheButton) {
    test::UpdaterHarness harness;
    auto updater = harness.make();
    updater->start();
    // Ready with a null handler: the state and its title are right, but there is nothing to run,
    // so the button must not accept a click.
    updater->markReady(nullptr);
    AboutSettingsPage page(false, *updater, {});
    auto* primary = page.findChild<QPushButton*>(QStringLiteral("about-primary-action"));
    EXPECT_EQ(primary->text(), QString::fromUtf8("重启并安装"));
    EXPECT_FALSE(primary->isEnabled());
}

TEST(SidebarUpdateFooter, TheButtonExistsOnlyWhileInstallable) {
    test::UpdaterHarness harness;
    auto updater = harness.make();
    updater->start();
    SidebarUpdateFooter footer(*updater, false, AppBuildInformation{QStringLiteral("1.0.0"), QStringLiteral("1")});
    footer.resize(260, 64);
    EXPECT_EQ(footer.findChild<QLabel*>(QStringLiteral("sidebar-version"))->text(), QString::fromUtf8("V1.0.0 · 内测版"));
    EXPECT_EQ(footer.button(), nullptr);
    // Being ready is not enough for the footer. The button appears only after the engine's found
    // update has given the controller something to install.
    updater->markReady(nullptr);
    EXPECT_EQ(footer.button(), nullptr) << "ready without an install action";
    harness.engine->nextOutcome = FakeUpdater::Outcome::found;
    updater->checkForUpdates();
    ASSERT_NE(footer.button(), nullptr);
    EXPECT_EQ(footer.button()->accessibleName(), QString::fromUtf8("重启并安装"));
    footer.button()->click();
    EXPECT_TRUE(harness.engine->installedAndRelaunched);
    // The footer is asked again after the click, because starting the installation removes the
    // button and an earlier pointer may no longer be valid.
    EXPECT_EQ(footer.button(), nullptr) << "gone once installation starts";
}

TEST(SidebarUpdateButton, SizesTextAndArrow) {
    test::UpdaterHarness harness;
    auto updater = harness.make();
    updater->start();
    harness.engine->nextOutcome = FakeUpdater::Outcome::found;
    updater->checkForUpdates();

    SidebarUpdateButton english(*updater, true, 200);
    // Collapsed, the face is 20 wide whatever room there is. Expanded, it takes the width of its
    // text up to the maximum: 132 for English within 200, then 20 once the maximum is lowered to
    // 20.
    EXPECT_FALSE(english.expanded());
    EXPECT_EQ(english.targetFaceWidth(), 20);
    english.setPreviewExpanded(true);
    EXPECT_TRUE(english.expanded());
    EXPECT_EQ(english.targetFaceWidth(), 132);
    EXPECT_EQ(english.shownText(), QStringLiteral("Restart & Install"));
    english.setMaximumFaceWidth(20);
    EXPECT_EQ(english.targetFaceWidth(), 20);
    EXPECT_EQ(english.shownText(), QStringLiteral("Install")) << "the fallback when the title does not fit";

    SidebarUpdateButton chinese(*updater, false, 20);
    chinese.setPreviewExpanded(true);
    EXPECT_EQ(chinese.shownText(), QString::fromUtf8("重启并安装")) << "Chinese has no shorter text";
    // A maximum of 400 does not stretch the face: the Chinese title needs 108 and gets just that.
    SidebarUpdateButton wide(*updater, false, 400);
    wide.setPreviewExpanded(true);
    EXPECT_EQ(wide.targetFaceWidth(), 108);

    // The shaft starts at half the width, 4.5, one twelfth of the height from the top, and ends
    // one twelfth from the bottom. The head's sides lie at a tenth and nine tenths of the width,
    // 0.9 and 8.1, with the left one at seven twelfths of the height, 77/12.
    const QPainterPath arrow = SidebarUpdateButton::arrowPath(QRectF(0, 0, 9, 11));
    ASSERT_EQ(arrow.elementCount(), 5);
    EXPECT_DOUBLE_EQ(arrow.elementAt(0).x, 4.5);
    EXPECT_DOUBLE_EQ(arrow.elementAt(0).y, 11.0 / 12);
    EXPECT_DOUBLE_EQ(arrow.elementAt(1).y, 11 - 11.0 / 12);
    EXPECT_DOUBLE_EQ(arrow.elementAt(2).x, 0.9);
    EXPECT_DOUBLE_EQ(arrow.elementAt(2).y, 77.0 / 12);
    EXPECT_DOUBLE_EQ(arrow.elementAt(4).x, 8.1);
}

TEST(SidebarUpdateButton, AccessibilityValueIsTheWholePercent) {
    test::UpdaterHarness harness;
    auto updater = harness.make();
    updater->start();
    SidebarUpdateButton button(*updater, true, 100);
    EXPECT_EQ(button.accessibilityValue(), QString());
    updater->willDownloadUpdate(FakeUpdater::defaultItem());
    // 0.429 is 42.9 percent. The fraction is cut off, not rounded, so 42% is read out and not 43%.
    updater->receivedDownloadProgress(0.429);
    EXPECT_EQ(button.accessibilityValue(), QStringLiteral("42%"));
}

TEST(UpdateViews, FactoriesBuildThePagesForTheSettingsHooks) {
    test::UpdaterHarness harness;
    auto updater = harness.make();
    bool english = true;
    // The factories take the language as a callback and ask it on each call. The same factory
    // therefore builds an English page and, after the variable changes, a Chinese one.
    auto about = aboutPageFactory(*updater, [&] { return english; }, {});
    auto footer = sidebarUpdateFooterFactory(*updater, [&] { return english; });
    // The parent owns the pages made for it. Being declared after the controller, it is destroyed
    // first, so the pages go while the controller they refer to still exists.
    QWidget parent;
    QWidget* page = about(&parent);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->parent(), &parent);
    EXPECT_EQ(textOf(*page, "about-status-title"), QStringLiteral("Updates haven't been checked"));
    english = false;
    QWidget* chinese = about(&parent);
    EXPECT_EQ(textOf(*chinese, "about-status-title"), QString::fromUtf8("尚未检查更新"));
    EXPECT_NE(qobject_cast<SidebarUpdateFooter*>(footer(&parent)), nullptr);
}

TEST(UpdateViews, TheFooterFollowsReducedMotion) {
    test::UpdaterHarness harness;
    auto updater = harness.make();
    updater->start();
    harness.engine->nextOutcome = FakeUpdater::Outcome::found;
    updater->checkForUpdates();
    FakeReducedMotion motion(false);
    auto make = sidebarUpdateFooterFactory(*updater, [] { return true; }, &motion);
    QWidget parent;
    auto* animated = qobject_cast<SidebarUpdateFooter*>(make(&parent));
    animated->resize(400, 64);
    // Expands the button without a pointer. The width of 400 leaves room for the full title, so
    // the target is well above 20.
    animated->setPreviewExpanded(true);
    // No event loop runs between the call and this check, so the animation has not moved the face
    // yet.
    EXPECT_EQ(animated->button()->faceWidth(), 20) << "widens over 0.18 s";

    // A second footer is made after the setting changes, so this covers the value in force when a
    // footer is built.
    motion.set(true);
    auto* still = qobject_cast<SidebarUpdateFooter*>(make(&parent));
    still->resize(400, 64);
    still->setPreviewExpanded(true);
    EXPECT_EQ(still->button()->faceWidth(), still->button()->targetFaceWidth()) << "jumps under reduced motion";
    // Guards the check above: if the target itself were 20, equal widths would prove nothing about
    // the jump.
    EXPECT_GT(still->button()->faceWidth(), 20);
}

}  // namespace
}  // namespace quillon
