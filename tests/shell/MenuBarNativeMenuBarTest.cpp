/*
 * Checks how a NativeMenuBar creates, replaces, orders and removes its status items, and how
 * clicks and hovers on them reach callbacks and diagnostics. The fixture joins it to a fake bar, a
 * fake clock and an event recorder, so nothing real is drawn or waited for. A test first calls
 * configure, then acts on the fake items and compares the bar's call log, the slots and the
 * recorded events. The log grows from the first configure on, so tests that count later calls
 * clear it in between.
 */
#include <gtest/gtest.h>

#include <QUuid>

#include "platform/foundation/FakeTime.h"
#include "platform/menubar/StatusButton.h"
#include "shell/menubar/NativeMenuBar.h"
#include "tests/shell/MenuBarTestSupport.h"

namespace quillon {
namespace {

using testing::DiagnosticsRecorder;
using MenuOrder = NativeMenuBar::Order;

const MenuOrder kDefaultOrder{SettingsModule::todo, SettingsModule::pomodoro, SettingsModule::motto,
                          SettingsModule::quickLaunch, SettingsModule::systemStatus};

class NativeMenuBarTest : public ::testing::Test {
protected:
    // Names in the bar's own left-to-right order, which is the reverse of the order in which the
    // items are created.
    QStringList itemNames() const {
        QStringList names;
        for (StatusItem* item : bar.orderedItems()) names.append(item->autosaveName());
        return names;
    }
    // The module must be in the configured order: slot() gives null for one that is not, and this
    // dereferences it unchecked. The cast holds because the items come from the fake bar.
    FakeStatusItem* fakeItem(SettingsModule module) {
        return static_cast<FakeStatusItem*>(menuBar.slot(module)->statusItem());
    }
    // Clicks are recorded rather than acted on: module clicks append to toggled in click order,
    // and the app item's click raises settingsOpened.
    void configure(const MenuOrder& order) {
        menuBar.configure(
            order, [this](SettingsModule module) { toggled.push_back(module); }, [this] { ++settingsOpened; });
    }

    // The bar, clock and recorder stand before menuBar because its constructor takes them; members
    // are built in declaration order and destroyed in reverse, so they also outlive it.
    FakeStatusBar bar;
    FakeTime time;
    DiagnosticsRecorder recorder;
    NativeMenuBar menuBar{bar, QStringLiteral("Quillon"), time, time, recorder.sink()};
    std::vector<SettingsModule> toggled;
    int settingsOpened = 0;
};

TEST_F(NativeMenuBarTest, AutosaveNamesFollowThePrefix) {
    EXPECT_EQ(menuBar.appAutosaveName(), "QuillonApp");
    EXPECT_EQ(menuBar.moduleAutosaveName(SettingsModule::todo), "QuillonModule-todo");
    EXPECT_EQ(menuBar.moduleAutosaveName(SettingsModule::systemStatus), "QuillonModule-systemStatus");
    // The id ends up in the name in upper case and without braces, unlike QUuid's default text
    // form, so the expected string spells out that exact shape.
    const QUuid shortcut = QUuid::fromString(QStringLiteral("{6f1c2b7e-0a4d-4e8a-9c1b-3d2e5f7a8b9c}"));
    EXPECT_EQ(menuBar.shortcutAutosaveName(shortcut), "QuillonShortcut-6F1C2B7E-0A4D-4E8A-9C1B-3D2E5F7A8B9C");
}

TEST_F(NativeMenuBarTest, FirstConfigureCreatesTheAppItemThenModulesFromTheLast) {
    configure(kDefaultOrder);
    // Comparing the whole log, not just a count, also fails on a surplus call or on the app item
    // being created after a module.
    EXPECT_EQ(bar.calls(), (QStringList{"createItem(QuillonApp, -2)", "createItem(QuillonModule-systemStatus, -2)",
                                        "createItem(QuillonModule-quickLaunch, -2)", "createItem(QuillonModule-motto, -2)",
                                        "createItem(QuillonModule-pomodoro, -2)", "createItem(QuillonModule-todo, -2)"}));
    // The bar puts new items on the left, so the items read in the configured order.
    EXPECT_EQ(itemNames(), (QStringList{"QuillonModule-todo", "QuillonModule-pomodoro", "QuillonModule-motto",
                                        "QuillonModule-quickLaunch", "QuillonModule-systemStatus", "QuillonApp"}));
    // Slots are compared by pointer: modules in configured order, then the app slot at the end.
    std::vector<MenuBarSlot*> expected;
    for (SettingsModule module : kDefaultOrder) expected.push_back(menuBar.slot(module));
    expected.push_back(menuBar.app());
    EXPECT_EQ(menuBar.orderedSlots(), expected);
    EXPECT_TRUE(menuBar.isWatchingOrder());
}

TEST_F(NativeMenuBarTest, EmptyOrderCreatesNothing) {
    // With no modules even the app item is left out, so app() is null here and must be checked
    // before use.
    configure({});
    EXPECT_EQ(bar.callCount(QStringLiteral("createItem")), 0);
    EXPECT_EQ(menuBar.app(), nullptr);
    EXPECT_TRUE(menuBar.orderedSlots().empty());
}

TEST_F(NativeMenuBarTest, SameOrderKeepsItemsAndTimerButRebindsClicks) {
    configure(kDefaultOrder);
    MenuBarSlot* motto = menuBar.slot(SettingsModule::motto);
    // The count is compared again after the second configure; a restarted watch that left its old
    // timer running would raise it.
    const int timers = time.activeTimerCount();
    bar.clearCalls();

    std::vector<SettingsModule> latest;
    // Same order, new callbacks: the items stay, but clicks must go to these lambdas from now on.
    menuBar.configure(
        kDefaultOrder, [&](SettingsModule module) { latest.push_back(module); }, [] {});
    EXPECT_EQ(bar.callCount(QStringLiteral("createItem")), 0);
    EXPECT_EQ(bar.callCount(QStringLiteral("removeItem")), 0);
    EXPECT_EQ(menuBar.slot(SettingsModule::motto), motto);
    EXPECT_EQ(time.activeTimerCount(), timers);

    fakeItem(SettingsModule::motto)->fakeButton()->click();
    // The first callback must no longer fire; if both were connected, one click would toggle the
    // module twice.
    EXPECT_TRUE(toggled.empty());
    EXPECT_EQ(latest, (std::vector<SettingsModule>{SettingsModule::motto}));
}

TEST_F(NativeMenuBarTest, ABarWithoutFramesIsNotWatchedForAnOrderNobodyCanDrag) {
    // The tray: no item frames, no Ctrl-drag, so nothing to wake up for.
    bar.setReportsGeometry(false);
    // Geometry reporting is switched off before configure, since that is the call that would start
    // the watch's timer.
    configure(kDefaultOrder);
    EXPECT_EQ(time.activeTimerCount(), 0);
}

TEST_F(NativeMenuBarTest, NewOrderReplacesModuleItemsAndKeepsTheAppItem) {
    configure(kDefaultOrder);
    MenuBarSlot* app = menuBar.app();
    bar.clearCalls();

    const MenuOrder moved{SettingsModule::motto, SettingsModule::todo, SettingsModule::pomodoro,
                      SettingsModule::quickLaunch, SettingsModule::systemStatus};
    configure(moved);
    // All five module items go, even quickLaunch and systemStatus, whose places are the same in
    // both orders.
    EXPECT_EQ(bar.callCount(QStringLiteral("removeItem")), 5);
    EXPECT_EQ(bar.callCount(QStringLiteral("removeItem(QuillonApp)")), 0);
    EXPECT_EQ(menuBar.app(), app);
    // Every removed item says goodbye to its hover state.
    EXPECT_EQ(recorder.modulesOf(QStringLiteral("menubar.hover_exited")),
              (std::vector<QString>{"todo", "pomodoro", "motto", "quickLaunch", "systemStatus"}));
    // The log mixes removals and creations, so the creations are picked out to compare their order
    // alone.
    QStringList created;
    for (const QString& call : bar.calls()) {
        if (call.startsWith(QStringLiteral("createItem"))) created.append(call);
    }
    EXPECT_EQ(created, (QStringList{"createItem(QuillonModule-systemStatus, -2)",
                                    "createItem(QuillonModule-quickLaunch, -2)", "createItem(QuillonModule-pomodoro, -2)",
                                    "createItem(QuillonModule-todo, -2)", "createItem(QuillonModule-motto, -2)"}));
    // Creating from the last module again leaves motto leftmost, while the untouched app item
    // remains at the right end.
    EXPECT_EQ(itemNames().first(), "QuillonModule-motto");
    EXPECT_EQ(itemNames().last(), "QuillonApp");
}

TEST_F(NativeMenuBarTest, OrderedSlotsSkipMissingAndHiddenModules) {
    configure({SettingsModule::todo, SettingsModule::motto, SettingsModule::systemStatus});
    // A module outside the order has no slot at all, whereas a hidden one keeps its slot and only
    // drops out of orderedSlots().
    EXPECT_EQ(menuBar.slot(SettingsModule::pomodoro), nullptr);
    fakeItem(SettingsModule::motto)->setVisible(false);
    EXPECT_EQ(menuBar.orderedSlots(), (std::vector<MenuBarSlot*>{menuBar.slot(SettingsModule::todo),
                                                                 menuBar.slot(SettingsModule::systemStatus),
                                                                 menuBar.app()}));
    // The app slot follows the same visibility rule, so the last module becomes the end of the
    // list.
    menuBar.app()->statusItem()->setVisible(false);
    EXPECT_EQ(menuBar.orderedSlots().back(), menuBar.slot(SettingsModule::systemStatus));
}

TEST_F(NativeMenuBarTest, ClicksReachTheirActions) {
    configure(kDefaultOrder);
    fakeItem(SettingsModule::pomodoro)->fakeButton()->click();
    // performClick on the general button interface must lead to the same toggle as the fake's
    // simulated click.
    fakeItem(SettingsModule::todo)->button()->performClick();
    static_cast<FakeStatusItem*>(menuBar.app()->statusItem())->fakeButton()->click();
    EXPECT_EQ(toggled, (std::vector<SettingsModule>{SettingsModule::pomodoro, SettingsModule::todo}));
    EXPECT_EQ(settingsOpened, 1);

    int secondary = 0;
    // A secondary click goes to this handler alone: settingsOpened stays at 1 from the primary
    // click above.
    menuBar.app()->secondaryActivate = [&] { ++secondary; };
    static_cast<FakeStatusItem*>(menuBar.app()->statusItem())->fakeButton()->click(StatusClick::Kind::secondary);
    EXPECT_EQ(secondary, 1);
    EXPECT_EQ(settingsOpened, 1);
}

TEST_F(NativeMenuBarTest, RemoveTakesEveryItemOutOnceAndStopsTheWatch) {
    configure(kDefaultOrder);
    bar.clearCalls();
    menuBar.remove();
    menuBar.remove();
    // Five modules and the app item make 6; a second remove that repeated the work would give 12.
    EXPECT_EQ(bar.callCount(QStringLiteral("removeItem")), 6);
    EXPECT_EQ(bar.calls().last(), "removeItem(QuillonApp)");
    EXPECT_TRUE(bar.orderedItems().isEmpty());
    EXPECT_FALSE(menuBar.isWatchingOrder());
    EXPECT_EQ(time.activeTimerCount(), 0);
    // The slot can still be looked up after remove() and reports its state, so callers may hold on
    // to it.
    EXPECT_TRUE(menuBar.slot(SettingsModule::todo)->isRemoved());

    // A removed item's button is no longer listened to.
    auto* todo = static_cast<FakeStatusItem*>(bar.allItemsEverMade().back());
    ASSERT_EQ(todo->autosaveName(), "QuillonModule-todo");
    todo->fakeButton()->click();
    EXPECT_TRUE(toggled.empty());
}

TEST_F(NativeMenuBarTest, HoverIsTrackedAndRecordedOnlyForTheButtonsOwnWindow) {
    configure(kDefaultOrder);
    testing::placeItems(bar);
    // The recorded pointer has y 890 for this y of 10: the two add up to 900, as when height is
    // measured from the opposite screen edge.
    bar.setMouseLocation(QPointF(1300, 10));
    FakeStatusButton* motto = fakeItem(SettingsModule::motto)->fakeButton();

    motto->enter();
    EXPECT_EQ(menuBar.nativeHoveredSlot(), menuBar.slot(SettingsModule::motto));
    // Asserted rather than expected, because the next lines read the last event and need one to
    // exist.
    ASSERT_EQ(recorder.count(QStringLiteral("menubar.hover_entered")), 1);
    const testing::RecordedEvent& entered = recorder.events.back();
    EXPECT_EQ(entered.module, "motto");
    EXPECT_EQ(entered.fields.at(QStringLiteral("pointer")), "{1300, 890}");
    EXPECT_EQ(entered.fields.at(QStringLiteral("menu_bar_height")), "24.0");
    EXPECT_TRUE(entered.fields.count(QStringLiteral("button_frame")));

    // Leaving another item does not forget this one; leaving this one does.
    fakeItem(SettingsModule::todo)->fakeButton()->exit();
    EXPECT_EQ(menuBar.nativeHoveredSlot(), menuBar.slot(SettingsModule::motto));
    motto->exit();
    EXPECT_EQ(menuBar.nativeHoveredSlot(), nullptr);
    EXPECT_EQ(recorder.modulesOf(QStringLiteral("menubar.hover_exited")), (std::vector<QString>{"todo", "motto"}));

    // An entry reported for another window, or while hidden, is ignored.
    emit motto->hoverEntered(7);
    EXPECT_EQ(menuBar.nativeHoveredSlot(), nullptr);
    FakeStatusButton* todo = fakeItem(SettingsModule::todo)->fakeButton();
    // Hiding the item leaves its button able to send hover signals, so the menu bar itself has to
    // check visibility.
    fakeItem(SettingsModule::todo)->setVisible(false);
    todo->enter();
    EXPECT_EQ(menuBar.nativeHoveredSlot(), nullptr);
    // Still the single entry from motto: the ignored ones must not reach the diagnostics either.
    EXPECT_EQ(recorder.count(QStringLiteral("menubar.hover_entered")), 1);
}

}  // namespace
}  // namespace quillon
