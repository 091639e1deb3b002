// Pinned quick-launch shortcuts as status items of their own: one item per pinned
// shortcut, in list order left of the quick-launch item; unpinning removes exactly
// that one; a click launches it; the pointer over one shows its tooltip; a full
// bar refuses another pin in the panel.
#include <QFile>
#include <algorithm>

#include "quick-launch/menubar/ShortcutTooltipMonitor.h"
#include "quick-launch/menubar/ShortcutTooltipView.h"
#include "quick-launch/panel/QuickLaunchViewController.h"
#include "quick-launch/store/QuickLaunchStore.h"
#include "shell/menubar/PinnedShortcutItems.h"
#include "tests/shell/AppTestSupport.h"
#include "ui-kit/style/SystemColors.h"

namespace quillon::testing {
namespace {

class AppPinnedShortcutsTest : public AppTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(dataFolder()));
        QuickLaunchStore earlier(dataFolder() + QStringLiteral("/shortcuts.json"), *log, workspace);
        for (const char* address : {"https://one.example/", "https://two.example/", "https://three.example/",
                                    "https://four.example/"}) {
            ASSERT_TRUE(earlier.saveWeb(QString::fromLatin1(address)));
        }
        for (int index = 0; index < 3; ++index) {
            ASSERT_TRUE(earlier.move(earlier.state().lower.front().id, true));
        }
        launch();
        ASSERT_NE(app->pinnedShortcuts(), nullptr);
    }

    QuickLaunchStore& store() { return *app->quickLaunch(); }
    const std::vector<QuickLaunchItem>& pinned() { return store().state().upper; }
    QString nameOf(const QuickLaunchItem& item) {
        return MenuBarStatusItems::kAutosavePrefix + QStringLiteral("Shortcut-") + item.id.toString(QUuid::WithoutBraces).toUpper();
    }
    FakeStatusItem* itemOf(const QuickLaunchItem& item) { return bar.item(nameOf(item)); }
    // The bar's items left to right, by autosave name.
    QStringList barOrder() {
        QStringList names;
        for (StatusItem* item : bar.orderedItems()) names.append(item->autosaveName());
        return names;
    }
};

TEST_F(AppPinnedShortcutsTest, EachPinnedShortcutGetsAnItemInListOrderLeftOfTheQuickLaunchItem) {
    ASSERT_EQ(pinned().size(), 3u);
    const QStringList order = barOrder();
    const qsizetype quickLaunch = order.indexOf(item(SettingsModule::quickLaunch)->autosaveName());
    qsizetype previous = -1;
    for (const QuickLaunchItem& shortcut : pinned()) {
        const qsizetype at = order.indexOf(nameOf(shortcut));
        ASSERT_GE(at, 0) << shortcut.url.toStdString();
        EXPECT_LT(at, quickLaunch);
        EXPECT_GT(at, previous);
        previous = at;
        FakeStatusItem* shown = itemOf(shortcut);
        EXPECT_TRUE(shown->isVisible());
        // Drawn in the default mode (icon and name): a picture, no title, ink + 7 long.
        EXPECT_FALSE(shown->button()->image().isNull());
        EXPECT_TRUE(shown->button()->title().text.isEmpty());
        EXPECT_GT(shown->length(), 7);
        EXPECT_EQ(shown->button()->accessibilityLabel(), shortcut.openingLabel());
    }
    // Hiding the quick-launch item hides them all.
    changePreferences([](Preferences& value) { value.hiddenModules = {SettingsModule::quickLaunch}; });
    for (const QuickLaunchItem& shortcut : pinned()) EXPECT_FALSE(itemOf(shortcut)->isVisible());
}

TEST_F(AppPinnedShortcutsTest, PinnedItemsStandRightBesideTheQuickLaunchItemAlsoWhenPinnedWhileItIsHidden) {
    // The pinned items, and only they, stand between the module before quick launch and its item.
    const auto expectBeside = [this] {
        const QStringList order = barOrder();
        const qsizetype quickLaunch = order.indexOf(item(SettingsModule::quickLaunch)->autosaveName());
        QStringList wanted;
        for (const QuickLaunchItem& shortcut : pinned()) wanted.append(nameOf(shortcut));
        ASSERT_GE(quickLaunch, wanted.size());
        EXPECT_EQ(order.mid(quickLaunch - wanted.size(), wanted.size()).join(' ').toStdString(), wanted.join(' ').toStdString());
        const std::vector<SettingsModule>& modules = app->preferences().value().moduleOrder;
        const auto at = std::find(modules.begin(), modules.end(), SettingsModule::quickLaunch);
        ASSERT_NE(at, modules.begin()) << "quick launch is not the first module";
        EXPECT_EQ(order.value(quickLaunch - wanted.size() - 1).toStdString(), item(*(at - 1))->autosaveName().toStdString());
    };
    expectBeside();

    // Pinned into the middle of the list while the items are hidden (no frames to go by).
    changePreferences([](Preferences& value) { value.hiddenModules = {SettingsModule::quickLaunch}; });
    ASSERT_TRUE(store().move(store().state().lower.front().id, true, 1));
    settle();
    changePreferences([](Preferences& value) { value.hiddenModules = {}; });
    ASSERT_EQ(pinned().size(), 4u);
    expectBeside();
    for (const QuickLaunchItem& shortcut : pinned()) EXPECT_TRUE(itemOf(shortcut)->isVisible());

    // A new module order rebuilds the module items: the pinned ones follow the new quick-launch item.
    changePreferences([](Preferences& value) { std::reverse(value.moduleOrder.begin(), value.moduleOrder.end()); });
    expectBeside();
}

TEST_F(AppPinnedShortcutsTest, UnpinningRemovesExactlyThatItemAndItsMeasurement) {
    const QuickLaunchItem second = pinned()[1];
    bar.clearCalls();
    ASSERT_TRUE(store().move(second.id, false));
    settle();
    EXPECT_EQ(bar.calls().filter(QStringLiteral("removeItem(")), QStringList{QStringLiteral("removeItem(%1)").arg(nameOf(second))});
    EXPECT_EQ(bar.callCount(QStringLiteral("createItem(")), 0);
    EXPECT_EQ(itemOf(second), nullptr);
    EXPECT_FALSE(app->pinnedShortcuts()->hasMeasurement(second.id));
    ASSERT_EQ(pinned().size(), 2u);
    for (const QuickLaunchItem& shortcut : pinned()) EXPECT_NE(itemOf(shortcut), nullptr);

    // The same list again makes and removes nothing.
    bar.clearCalls();
    ASSERT_TRUE(store().move(pinned()[0].id, true, 0));
    settle();
    EXPECT_EQ(bar.callCount(QStringLiteral("createItem(")), 0);
    EXPECT_EQ(bar.callCount(QStringLiteral("removeItem(")), 0);
}

TEST_F(AppPinnedShortcutsTest, MovedShortcutsKeepTheItemsInPlaceAndEachItemIsNamedAfterWhatItShows) {
    const QuickLaunchItem first = pinned()[0];
    const QuickLaunchItem second = pinned()[1];
    FakeStatusItem* leftmost = itemOf(first);
    ASSERT_TRUE(store().move(first.id, true, 3));
    settle();
    // The leftmost item now shows the shortcut that was second, under its name; so
    // unpinning the first later takes its own item and remembered place with it.
    EXPECT_EQ(itemOf(second), leftmost);
    EXPECT_EQ(leftmost->autosaveName(), nameOf(second));
    bar.clearCalls();
    ASSERT_TRUE(store().move(first.id, false));
    settle();
    EXPECT_EQ(bar.calls().filter(QStringLiteral("removeItem(")), QStringList{QStringLiteral("removeItem(%1)").arg(nameOf(first))});
}

TEST_F(AppPinnedShortcutsTest, AClickLaunchesTheShortcutAndAFailedLaunchOpensThePanel) {
    const QuickLaunchItem third = pinned()[2];
    itemOf(third)->fakeButton()->click();
    ASSERT_EQ(workspace.opened.size(), 1u);
    EXPECT_EQ(workspace.opened[0], QUrl(third.url));

    workspace.openSucceeds = false;
    itemOf(third)->fakeButton()->click();
    settle();
    EXPECT_TRUE(panels.at(SettingsModule::quickLaunch)->isVisible());
    EXPECT_EQ(reasons(QStringLiteral("panel.opened")).last(), QStringLiteral("launch_failed"));
}

TEST_F(AppPinnedShortcutsTest, ThePointerOverAnItemShowsItsTooltipOnceAndLeavingHidesIt) {
    const QuickLaunchItem first = pinned()[0];
    const QRectF frame = itemOf(first)->fakeButton()->window()->frame;
    bar.setMouseLocation(frame.center());
    time.advance(ShortcutTooltipMonitor::kPollInterval);
    ShortcutTooltipMonitor& tooltip = app->pinnedShortcuts()->tooltip();
    ASSERT_TRUE(tooltip.shownTarget());
    EXPECT_EQ(tooltip.shownTarget()->id, first.id);
    // A web shortcut shown with its name says where it goes.
    EXPECT_EQ(tooltip.shownTarget()->text, first.openingLabel() + QLatin1Char('\n') + first.url);
    ASSERT_NE(tooltip.window(), nullptr);
    EXPECT_TRUE(tooltip.window()->isVisible());
    // Centred 6 below the item.
    EXPECT_NEAR(tooltip.window()->geometry().center().x(), frame.center().x(), 1.0);
    EXPECT_EQ(tooltip.window()->geometry().top(), int(frame.bottom()) + 6);
    time.advance(ShortcutTooltipMonitor::kPollInterval);
    EXPECT_EQ(entries(QStringLiteral("tooltip.shown")).size(), 1u);

    // A held button or an open menu keeps it away; it comes back after.
    bar.setPressedMouseButtons(Qt::LeftButton);
    time.advance(ShortcutTooltipMonitor::kPollInterval);
    EXPECT_FALSE(tooltip.window()->isVisible());
    bar.setPressedMouseButtons(Qt::NoButton);
    bar.beginMenuTracking();
    time.advance(ShortcutTooltipMonitor::kPollInterval);
    EXPECT_FALSE(tooltip.window()->isVisible());
    bar.endMenuTracking();
    time.advance(ShortcutTooltipMonitor::kPollInterval);
    EXPECT_TRUE(tooltip.window()->isVisible());
    EXPECT_EQ(entries(QStringLiteral("tooltip.shown")).size(), 2u);

    bar.setMouseLocation(QPointF(20, 400));
    time.advance(ShortcutTooltipMonitor::kPollInterval);
    EXPECT_FALSE(tooltip.shownTarget());
    EXPECT_FALSE(tooltip.window()->isVisible());
}

// The tooltip under the pointer follows the desktop from light to dark and back while it
// stays on screen: its background, border and lines are drawn in the new look at once.
TEST_F(AppPinnedShortcutsTest, AShownTooltipTakesTheNewLookWhenTheAppearanceSwitches) {
    const QRectF frame = itemOf(pinned()[0])->fakeButton()->window()->frame;
    bar.setMouseLocation(frame.center());
    time.advance(ShortcutTooltipMonitor::kPollInterval);
    ShortcutTooltipMonitor& tooltip = app->pinnedShortcuts()->tooltip();
    ASSERT_NE(tooltip.window(), nullptr);
    ASSERT_TRUE(tooltip.window()->isVisible());
    const auto look = [&] {
        auto* view = tooltip.window()->findChild<ShortcutTooltipView*>();
        EXPECT_NE(view, nullptr);
        if (!view) return std::make_tuple(0, QColor(), QColor());
        const QImage pixels = view->grab().toImage();
        // Inside the left margin, halfway down: the tooltip's own background.
        const int background = qGray(pixels.pixel(int(5 * pixels.devicePixelRatio()), pixels.height() / 2));
        return std::make_tuple(background, view->titleLabel()->palette().color(QPalette::WindowText),
                               view->detailLabel() ? view->detailLabel()->palette().color(QPalette::WindowText)
                                                   : QColor());
    };
    const auto [lightBackground, lightTitle, lightDetail] = look();
    EXPECT_GT(lightBackground, 200);
    EXPECT_EQ(lightTitle, SystemColors::of(ColorScheme::light).label);

    desktopAppearance.setPrefersDark(true);
    settle();
    ASSERT_TRUE(tooltip.window()->isVisible());
    const auto [darkBackground, darkTitle, darkDetail] = look();
    EXPECT_LT(darkBackground, 80) << "the shown tooltip kept its light background";
    EXPECT_EQ(darkTitle, SystemColors::of(ColorScheme::dark).label);
    EXPECT_EQ(darkDetail, SystemColors::of(ColorScheme::dark).secondaryLabel);
    EXPECT_EQ(entries(QStringLiteral("tooltip.shown")).size(), 1u) << "recoloured in place, not shown again";

    desktopAppearance.setPrefersDark(false);
    settle();
    const auto [backBackground, backTitle, backDetail] = look();
    EXPECT_GT(backBackground, 200);
    EXPECT_EQ(backTitle, SystemColors::of(ColorScheme::light).label);
    EXPECT_EQ(backDetail, SystemColors::of(ColorScheme::light).secondaryLabel);
}

TEST_F(AppPinnedShortcutsTest, AFullBarRefusesAnotherPinWithTheCapacityNotice) {
    EXPECT_TRUE(app->pinnedShortcuts()->canAddShortcut());
    // The items reach the screen's left edge: no room for one more (95 wide with names).
    FakeStatusItem* leftmost = static_cast<FakeStatusItem*>(bar.orderedItems().front());
    const QRectF frame = leftmost->fakeButton()->window()->frame;
    leftmost->fakeButton()->setFrame(QRectF(40, frame.y(), frame.width(), frame.height()));
    EXPECT_FALSE(app->pinnedShortcuts()->canAddShortcut());

    const QuickLaunchItem fourth = store().state().lower.front();
    app->quickLaunchContent()->move(fourth.id, true, std::nullopt);
    EXPECT_EQ(store().state().lower.front().id, fourth.id);
    EXPECT_EQ(pinned().size(), 3u);
    EXPECT_EQ(app->quickLaunchContent()->capacityID(), fourth.id);
    EXPECT_EQ(app->quickLaunchContent()->errorToastMessage(), QStringLiteral("菜单栏空间不足，仍可在面板中打开"));

    // The tray has no width to run out of: pins are let through there.
    bar.setReportsGeometry(false);
    EXPECT_TRUE(app->pinnedShortcuts()->canAddShortcut());
}

TEST_F(AppPinnedShortcutsTest, TooltipTextsFollowTheNamesAndTheDisplayMode) {
    PinnedShortcutItems& items = *app->pinnedShortcuts();
    QuickLaunchItem folder;
    folder.id = QUuid::createUuid();
    folder.kind = QuickLaunchKind::folder;
    folder.name = QStringLiteral("Projects");  // 8 characters
    folder.url = QStringLiteral("file:///home/me/Projects");
    QuickLaunchItem longer = folder;
    longer.id = QUuid::createUuid();
    longer.name = QStringLiteral("Projects2");
    longer.url = QStringLiteral("file:///home/me/Projects2");
    QuickLaunchIcons icons(folders.file(QStringLiteral("icons")), [](const QString&, QuickLaunchIcons::FetchDone done) {
        done(std::nullopt);
    }, time);
    items.update({folder, longer}, icons, QuickLaunchDisplayMode::iconWithText);
    EXPECT_EQ(items.tooltipText(folder), folder.openingLabel());
    EXPECT_EQ(items.tooltipText(longer), longer.openingLabel() + QStringLiteral("\n/home/me/Projects2"));

    // Two of one name both say where they go, even with the icon alone.
    QuickLaunchItem twin = folder;
    twin.id = QUuid::createUuid();
    twin.url = QStringLiteral("file:///srv/Projects");
    items.update({folder, twin}, icons, QuickLaunchDisplayMode::iconWithTooltip);
    EXPECT_EQ(items.tooltipText(folder), folder.openingLabel() + QStringLiteral("\n/home/me/Projects"));
    EXPECT_EQ(items.tooltipText(twin), twin.openingLabel() + QStringLiteral("\n/srv/Projects"));
    items.update({}, icons, QuickLaunchDisplayMode::iconWithTooltip);
}

}  // namespace
}  // namespace quillon::testing
