/*
 * Drives the menu bar's items against a fake bar, a fake clock and callbacks that only record, so
 * effects are read back from the bar's call log, counters and lists. The first apply() builds the
 * items and has to precede the rest; later calls either adjust them in place or rebuild them when
 * the module order differs. updateTodo() turns a to-do state into a text, a picture and a length,
 * which lockWidths() freezes and unlockWidths() lets go again. The call log is cleared right
 * before a step whose writes are counted, since earlier setup writes to it too.
 */
#include <gtest/gtest.h>

#include "platform/foundation/FakeTime.h"
#include "platform/menubar/StatusButton.h"
#include "platform/menubar/tray/FakeTrayHost.h"
#include "platform/menubar/tray/SwitchToTrayStatusBar.h"
#include "platform/menubar/tray/TrayIconPacer.h"
#include "shell/menubar/MenuBarSpacing.h"
#include "shell/menubar/MenuBarStatusItems.h"
#include "shell/menubar/MenuBarTextLayout.h"
#include "tests/shell/MenuBarTestSupport.h"

namespace quillon {
namespace {

using testing::selectedTodo;
using testing::sessionOn;
using Order = std::vector<SettingsModule>;
using enum SettingsModule;

class MenuBarStatusItemsTest : public ::testing::Test {
protected:
    MenuBarArtwork artwork() {
        MenuBarArtwork artwork;
        // The clear margins of the glyphs decide the lengths expected later: 18 with 2 on each
        // side leaves 14 of ink, the app's 16 with 1 also leaves 14, and the idle glyph's 18 with
        // 3 leaves 12. An item showing the icon alone adds 7 to that.
        artwork.moduleIcon = [](SettingsModule) { return testing::squareGlyph(18, 2); };
        artwork.appIcon = testing::squareGlyph(16, 1);
        artwork.todoIdle = testing::squareGlyph(18, 3);
        artwork.font = testing::monoFont(14);
        return artwork;
    }
    MenuBarStatusActions actions() {
        MenuBarStatusActions actions;
        actions.toggle = [this](SettingsModule module) { toggled.push_back(module); };
        actions.openSettings = [this] { ++settingsOpened; };
        // Returning true reports the order as saved. The preferences are not changed here, so a
        // test that wants the saved order applied has to put it there itself.
        actions.saveModuleOrder = [this](const Order& order) {
            saved.push_back(order);
            return true;
        };
        actions.closeAllPanels = [this] { ++panelsClosed; };
        actions.closePanel = [this](SettingsModule module) { closedPanels.push_back(module); };
        return actions;
    }
    QStringList itemNames() const {
        QStringList names;
        // Hidden items are in this list as well, since the bar still holds them. The menu bar's
        // orderedSlots(), in contrast, leaves them out.
        for (StatusItem* item : bar.orderedItems()) names.append(item->autosaveName());
        return names;
    }
    // Looked up afresh on each call because a rebuild replaces the module items. A pointer kept
    // from before a change of order must not be used after it.
    StatusItem* item(SettingsModule module) { return items.menuBar().slot(module)->statusItem(); }
    StatusButton* button(SettingsModule module) { return item(module)->button(); }

    // The to-do "Write" selected with a running stopwatch at `elapsed` seconds.
    TodoStatusInput running(const QString& title, double elapsed, ClockPhase phase = ClockPhase::running) {
        // The same `now` goes into the input and into the session, so `elapsed` is the time shown
        // at that moment. A test that lets a running timer advance has to move both `now` and
        // `elapsed`.
        TodoStatusInput input{selectedTodo(title), now, {}, {}};
        input.snapshot.session = sessionOn(input.snapshot.active[0].id, ClockMode::stopwatch, phase, elapsed, now);
        return input;
    }

    FakeStatusBar bar;
    FakeTime time;
    testing::DiagnosticsRecorder recorder;
    std::vector<SettingsModule> toggled;
    int settingsOpened = 0;
    std::vector<Order> saved;
    int panelsClosed = 0;
    std::vector<SettingsModule> closedPanels;
    // Declared after the bar, the clock, the recorder and the result lists because its initializer
    // and its callbacks use them. Moving it above them would hand out references to members not
    // yet constructed.
    MenuBarStatusItems items{bar, artwork(), actions(), time, time, recorder.sink()};
    Preferences preferences;
    Date now{800000000};
};

TEST_F(MenuBarStatusItemsTest, FirstPreferencesBuildTheItemsInTheSavedOrder) {
    preferences.moduleOrder = {motto, todo, pomodoro, quickLaunch, systemStatus};
    preferences.hiddenModules = {pomodoro};
    EXPECT_EQ(bar.orderedItems().size(), 0);
    items.apply(preferences, false);

    EXPECT_EQ(itemNames(), (QStringList{"QuillonModule-motto", "QuillonModule-todo", "QuillonModule-pomodoro",
                                        "QuillonModule-quickLaunch", "QuillonModule-systemStatus", "QuillonApp"}));
    // A hidden module still gets an item in its saved place and is merely invisible, so it can be
    // shown later without a rebuild. The list of visible slots skips it, and the app's item comes
    // last.
    EXPECT_FALSE(item(pomodoro)->isVisible());
    std::vector<MenuBarSlot*> visible{items.menuBar().slot(motto), items.menuBar().slot(todo),
                                      items.menuBar().slot(quickLaunch), items.menuBar().slot(systemStatus),
                                      items.menuBar().app()};
    EXPECT_EQ(items.menuBar().orderedSlots(), visible);
    // Building the items closes all panels, the first time included. Later tests therefore count
    // from 1.
    EXPECT_EQ(panelsClosed, 1);

    EXPECT_EQ(button(motto)->toolTip(), "打开座右铭");
    EXPECT_EQ(button(motto)->accessibilityLabel(), "座右铭");
    EXPECT_EQ(button(motto)->font(), testing::monoFont(14));
    // Quick launch and the app's item show their icon alone, 3.5 px beside the ink.
    EXPECT_EQ(button(quickLaunch)->imagePosition(), ImagePosition::imageOnly);
    EXPECT_EQ(button(quickLaunch)->accessibilityLabel(), "打开快捷启动");
    // 14 points of ink and 3.5 on each side make 21. The app's glyph has the same 14 points of ink
    // and so the same length.
    EXPECT_DOUBLE_EQ(item(quickLaunch)->length(), 14 + 7);
    MenuBarSlot* app = items.menuBar().app();
    EXPECT_DOUBLE_EQ(app->statusItem()->length(), 14 + 7);
    EXPECT_EQ(app->button()->toolTip(), "皮瑞菜单 设置");
    EXPECT_EQ(app->button()->accessibilityLabel(), "皮瑞菜单 设置");

    // Clicks reach the owner's actions.
    static_cast<FakeStatusItem*>(item(motto))->fakeButton()->click();
    static_cast<FakeStatusItem*>(app->statusItem())->fakeButton()->click();
    EXPECT_EQ(toggled, (std::vector<SettingsModule>{motto}));
    EXPECT_EQ(settingsOpened, 1);
}

TEST_F(MenuBarStatusItemsTest, AppItemFollowsShowAppIconAndTheLanguage) {
    preferences.showAppIcon = false;
    items.apply(preferences, true);
    EXPECT_FALSE(items.menuBar().app()->isVisible());
    EXPECT_EQ(items.menuBar().app()->button()->toolTip(), "PirelMenu Settings");
    preferences.showAppIcon = true;
    items.apply(preferences, false);
    EXPECT_TRUE(items.menuBar().app()->isVisible());
    EXPECT_EQ(items.menuBar().app()->button()->toolTip(), "皮瑞菜单 设置");
}

// A live language switch, either way, without a rebuild: the name a screen reader reads
// changes with the tooltip, and the module items keep their Chinese names.
TEST_F(MenuBarStatusItemsTest, TheAppItemsNameFollowsEveryLanguageSwitch) {
    items.apply(preferences, false);
    // The button is fetched once, before the switches. Reading the new names through this same
    // pointer relies on the item not being replaced when the language changes.
    StatusButton* app = items.menuBar().app()->button();
    // The items start out in Chinese, so the three steps are a switch to English, one back, and
    // one to English again. The last would catch a name that is set only the first time.
    for (const bool english : {true, false, true}) {
        SCOPED_TRACE(english ? "to English" : "to Chinese");
        items.apply(preferences, english);
        const QString expected = english ? QStringLiteral("PirelMenu Settings") : QStringLiteral("皮瑞菜单 设置");
        EXPECT_EQ(app->accessibilityLabel(), expected);
        EXPECT_EQ(app->toolTip(), expected);
        EXPECT_EQ(button(pomodoro)->accessibilityLabel(), "番茄钟");
    }
}

TEST_F(MenuBarStatusItemsTest, HidingAModuleClosesItsPanelAndHidesItsItemWithoutARebuild) {
    items.apply(preferences, false);
    testing::placeItems(bar);
    // The pointer is put on the item before it is hidden. Hiding must then end the hover itself,
    // as no leave event is sent, and record that exactly once.
    static_cast<FakeStatusItem*>(item(motto))->fakeButton()->enter();
    bar.clearCalls();

    preferences.hiddenModules = {motto};
    items.apply(preferences, false);
    EXPECT_FALSE(item(motto)->isVisible());
    EXPECT_EQ(closedPanels, (std::vector<SettingsModule>{motto}));
    EXPECT_EQ(items.menuBar().nativeHoveredSlot(), nullptr);
    EXPECT_EQ(recorder.modulesOf(QStringLiteral("menubar.hover_exited")), (std::vector<QString>{"motto"}));
    EXPECT_EQ(bar.callCount(QStringLiteral("createItem")), 0);
    EXPECT_EQ(bar.callCount(QStringLiteral("removeItem")), 0);
    for (MenuBarSlot* slot : items.menuBar().orderedSlots()) EXPECT_NE(slot, items.menuBar().slot(motto));

    preferences.hiddenModules.clear();
    items.apply(preferences, false);
    EXPECT_TRUE(item(motto)->isVisible());
    // Still one entry: showing the module again closes no panel.
    EXPECT_EQ(closedPanels.size(), 1u);
}

TEST_F(MenuBarStatusItemsTest, MovingAModuleRebuildsTheItemsAndReleasesFrozenWidths) {
    items.apply(preferences, false);
    items.lockWidths();
    ASSERT_TRUE(items.titles().isLocked());
    bar.clearCalls();

    preferences.moduleOrder = {pomodoro, todo, motto, quickLaunch, systemStatus};
    items.apply(preferences, false);
    // One closing comes from the first build and one from this rebuild.
    EXPECT_EQ(panelsClosed, 2);
    EXPECT_FALSE(items.titles().isLocked());
    // Five new items for the five modules, although the bar holds six: the app's item is kept and
    // still stands last.
    EXPECT_EQ(bar.callCount(QStringLiteral("createItem")), 5);
    EXPECT_EQ(itemNames().first(), "QuillonModule-pomodoro");
    EXPECT_EQ(itemNames().last(), "QuillonApp");
}

TEST_F(MenuBarStatusItemsTest, AHiddenToDoItemShowsWhileRemindersWait) {
    preferences.hiddenModules = {todo};
    items.apply(preferences, false);
    EXPECT_FALSE(item(todo)->isVisible());
    // Two reminders wait, which overrides the hidden setting for as long as the list is not empty.
    // The tooltip gives their number and titles, and the accessibility label adds the item's own
    // text, "Call", after them.
    TodoStatusInput input{selectedTodo(QStringLiteral("Call")), now, {QStringLiteral("Call"), QStringLiteral("Pay")}, {}};
    items.updateTodo(input);
    EXPECT_TRUE(item(todo)->isVisible());
    EXPECT_EQ(button(todo)->toolTip(), "2 条提醒待处理：Call、Pay");
    EXPECT_EQ(button(todo)->accessibilityLabel(), "2 条提醒待处理：Call、Pay；Call");
    input.pendingTitles.clear();
    items.updateTodo(input);
    EXPECT_FALSE(item(todo)->isVisible());
    // The first entry comes from applying the preferences with the module hidden, the second from
    // the item disappearing again once no reminder is left.
    EXPECT_EQ(closedPanels, (std::vector<SettingsModule>{todo, todo}));
}

TEST_F(MenuBarStatusItemsTest, ToDoItemShowsTheTitleAndItsRunningTimer) {
    items.apply(preferences, false);
    items.updateTodo(running(QStringLiteral("Write the quarterly report"), 125));
    // 125 seconds read as 02:05. The title is cut to 16 characters and an ellipsis even though no
    // width is locked, and the timer follows whole after two spaces.
    EXPECT_EQ(items.titles().shownText(todo), "Write the quarte\u2026  02:05");
    EXPECT_TRUE(button(todo)->title().isEmpty());
    EXPECT_EQ(button(todo)->imagePosition(), ImagePosition::imageOnly);
    EXPECT_EQ(button(todo)->toolTip(), "打开待办提醒");
    EXPECT_EQ(button(todo)->accessibilityLabel(), "打开待办提醒；Write the quarte\u2026  02:05");
    const double length = item(todo)->length();
    // Icon and text are drawn into one picture, and the button's own title stays empty. The item
    // is thus exactly as long as that picture is wide.
    EXPECT_DOUBLE_EQ(length, button(todo)->image().size().width());
    EXPECT_GT(length, 18 + 17 * 7);

    // A second later the timer moves on; only the picture changes.
    bar.clearCalls();
    now = now.addingSeconds(1);
    items.updateTodo(running(QStringLiteral("Write the quarterly report"), 126));
    EXPECT_EQ(items.titles().shownText(todo), "Write the quarte\u2026  02:06");
    EXPECT_EQ(bar.callCount(QStringLiteral("setImage(QuillonModule-todo")), 1);
    EXPECT_EQ(bar.callCount(QStringLiteral("setTitle")), 0);
    EXPECT_EQ(bar.callCount(QStringLiteral("setImagePosition")), 0);
    EXPECT_DOUBLE_EQ(item(todo)->length(), length);  // digits of one width keep the length

    // The same state again writes nothing at all.
    bar.clearCalls();
    // Neither `now` nor the elapsed time has moved since the last update, so text and picture come
    // out the same and the bar is left alone.
    items.updateTodo(running(QStringLiteral("Write the quarterly report"), 126));
    EXPECT_EQ(bar.calls(), QStringList{});
}

TEST_F(MenuBarStatusItemsTest, APausedTimerCostsNothingWhileTheClockTicks) {
    items.apply(preferences, false);
    items.updateTodo(running(QStringLiteral("Write"), 125, ClockPhase::paused));
    EXPECT_EQ(items.titles().shownText(todo), "Write  02:05 暂停");
    bar.clearCalls();
    for (int second = 0; second < 5; ++second) {
        // Only `now` advances; the paused session stays at 125 seconds. The text is the same on
        // each of the five ticks, so redrawing on the clock alone would show up as calls in the
        // log.
        now = now.addingSeconds(1);
        items.updateTodo(running(QStringLiteral("Write"), 125, ClockPhase::paused));
    }
    EXPECT_EQ(bar.calls(), QStringList{});
}

TEST_F(MenuBarStatusItemsTest, WithoutTimeTheTitleInkIsTrimmedOnBothSides) {
    preferences.showTodoTime = false;
    items.apply(preferences, false);
    items.updateTodo(running(QStringLiteral("Write"), 125));
    EXPECT_EQ(items.titles().shownText(todo), "Write");
    const std::optional<QRectF> ink = MenuBarSpacing::inkBounds(button(todo)->image().image);
    ASSERT_TRUE(ink);
    EXPECT_DOUBLE_EQ(ink->x(), MenuBarSpacing::kSideMargin);
    // Left margin, ink and right margin add up to the whole length, so no blank lead or trailing
    // space is left in the picture.
    EXPECT_DOUBLE_EQ(ink->x() + ink->width() + MenuBarSpacing::kSideMargin, item(todo)->length());
}

TEST_F(MenuBarStatusItemsTest, WidthsStayFrozenWhileAPanelIsOpen) {
    if (!testing::monoFontInstalled()) GTEST_SKIP() << "needs " << testing::kMonoFamily.toStdString();
    items.apply(preferences, false);
    // 754 seconds read as 12:34. The length of "Write  12:34" is the width frozen below and the
    // measure for the cuts that follow.
    items.updateTodo(running(QStringLiteral("Write"), 754));
    const double natural = item(todo)->length();
    items.lockWidths();
    // Square items become fixed at the width they take.
    EXPECT_DOUBLE_EQ(item(pomodoro)->length(), 24);
    EXPECT_DOUBLE_EQ(*items.titles().lockedWidth(todo), natural);

    // A longer title is cut in front of the whole timer; the item does not move.
    items.updateTodo(running(QStringLiteral("Write the report"), 754));
    // The ending checked here, an ellipsis, two spaces and 12:34, has 1 + 2 + 5 = 8 characters.
    // Chopping 8 therefore leaves just the kept start of the title, and a size above 8 means at
    // least one letter is left.
    const QString cut = items.titles().shownText(todo).value();
    ASSERT_TRUE(cut.endsWith(QStringLiteral("\u2026  12:34"))) << cut.toStdString();
    EXPECT_TRUE(QStringLiteral("Write the report").startsWith(cut.chopped(8)));
    EXPECT_GT(cut.size(), 8);  // the room "Write" took still holds part of the title
    EXPECT_DOUBLE_EQ(item(todo)->length(), natural);
    // A shorter title keeps the frozen width.
    items.updateTodo(running(QStringLiteral("W"), 754));
    EXPECT_EQ(items.titles().shownText(todo), "W  12:34");
    EXPECT_DOUBLE_EQ(item(todo)->length(), natural);
    // A longer timer stays whole and the title gives way.
    items.updateTodo(running(QStringLiteral("Write"), 6000));
    // 6000 seconds read as 100:00, one character more than before. "Write" used to fit exactly, so
    // now the title loses letters to make room.
    EXPECT_TRUE(items.titles().shownText(todo)->endsWith(QStringLiteral("\u2026  100:00")));
    EXPECT_DOUBLE_EQ(item(todo)->length(), natural);
    // Other drawings of the item may widen the frozen width, never narrow it.
    items.titles().raiseLockedWidth(todo, natural - 5);
    EXPECT_DOUBLE_EQ(*items.titles().lockedWidth(todo), natural);
    items.titles().raiseLockedWidth(todo, natural + 5);
    EXPECT_DOUBLE_EQ(*items.titles().lockedWidth(todo), natural + 5);

    // Closing the last panel releases the widths and redraws at the natural width.
    items.unlockWidths();
    EXPECT_FALSE(items.titles().isLocked());
    // No new to-do state was passed in: unlocking redraws from the last one, "Write" at 6000
    // seconds, and the full title returns.
    EXPECT_EQ(items.titles().shownText(todo), "Write  100:00");
    items.updateTodo(running(QStringLiteral("Write the report"), 754));
    EXPECT_EQ(items.titles().shownText(todo), "Write the report  12:34");
    EXPECT_GT(item(todo)->length(), natural);
}

TEST_F(MenuBarStatusItemsTest, AFrozenItemWithNoRoomShowsItsIconAlone) {
    items.apply(preferences, false);
    // An empty snapshot leaves the item with its idle icon and no text, so the width locked next
    // has no room for words. Even an ellipsis or the timer would not fit, and the text stays
    // empty.
    items.updateTodo(TodoStatusInput{TodoSnapshot{}, now, {}, {}});
    EXPECT_EQ(items.titles().shownText(todo), "");
    const double iconOnly = item(todo)->length();
    EXPECT_DOUBLE_EQ(iconOnly, 12 + 7);  // the idle glyph's ink and the margins
    items.lockWidths();
    items.updateTodo(running(QStringLiteral("Write"), 754));
    EXPECT_EQ(items.titles().shownText(todo), "");
    EXPECT_DOUBLE_EQ(item(todo)->length(), iconOnly);
}

TEST_F(MenuBarStatusItemsTest, LockingTwiceRecordsOnceAndUnlockingNothingDoesNothing) {
    items.apply(preferences, false);
    items.updateTodo(running(QStringLiteral("Write"), 754));
    bar.clearCalls();
    items.unlockWidths();
    EXPECT_EQ(bar.calls(), QStringList{});

    items.lockWidths();
    const double frozen = *items.titles().lockedWidth(motto);
    // The length is changed between the two locks on purpose. A second lock that measured again
    // would record 50 in place of the width frozen first.
    item(motto)->setLength(50);
    items.lockWidths();
    EXPECT_DOUBLE_EQ(*items.titles().lockedWidth(motto), frozen);
}

TEST_F(MenuBarStatusItemsTest, ACtrlDragIsSavedAndTheSavedOrderKeepsTheItems) {
    items.apply(preferences, false);
    testing::placeItems(bar);
    bar.clearCalls();
    const Order moved{systemStatus, todo, pomodoro, motto, quickLaunch};
    // The drag is played step by step: button and Ctrl held, time passing, items reordered and
    // placed anew, then both released. The clock moves 0.3 seconds during the hold and 2 seconds
    // after the release, so that timed work on either side can run before the single save is
    // checked.
    bar.setPressedMouseButtons(Qt::LeftButton);
    bar.setModifierFlags(Qt::ControlModifier);
    time.advance(0.3);
    QList<StatusItem*> dropped;
    for (SettingsModule module : moved) dropped.append(item(module));
    // The app's item is not part of a module order, so it has to be added by hand; reorder() is
    // given the bar's complete list.
    dropped.append(items.menuBar().app()->statusItem());
    bar.reorder(dropped);
    testing::placeItems(bar);
    bar.setPressedMouseButtons(Qt::NoButton);
    bar.setModifierFlags(Qt::NoModifier);
    time.advance(2);
    ASSERT_EQ(saved, (std::vector<Order>{moved}));

    // The store publishes the saved order; applying it keeps every item where it is.
    preferences.moduleOrder = moved;
    // The order now applied matches the one the items already stand in, so nothing is created or
    // removed. The closing count stays at the 1 of the first build.
    items.apply(preferences, false);
    EXPECT_EQ(bar.callCount(QStringLiteral("createItem")), 0);
    EXPECT_EQ(bar.callCount(QStringLiteral("removeItem")), 0);
    EXPECT_EQ(panelsClosed, 1);
}

// A tray that appears after the app started on the strip (a bar started late) gets the
// items a tray there from the start gets: the to-do glyph as the picture with its words
// beside it (the tooltip's), not the strip's wide line squeezed into a square.
TEST_F(MenuBarStatusItemsTest, ALateTrayGetsTheItemsATrayThereAtStartGets) {
    // A bar that reports no geometry plays the part of the tray. The same function makes the bar
    // used from the start and the one created at the switch, so the two can differ only in when
    // they got their items.
    const auto trayBar = [] {
        auto tray = std::make_unique<FakeStatusBar>();
        tray->setReportsGeometry(false);
        return tray;
    };
    std::unique_ptr<FakeStatusBar> fromStart = trayBar();
    MenuBarStatusItems atStart{*fromStart, artwork(), actions(), time, time, recorder.sink()};
    auto ownedHost = std::make_unique<FakeTrayHost>(false, false);
    // Ownership of the host moves into the switching bar on the next line. The raw pointer is kept
    // to make the tray appear later and is valid only while that bar lives.
    FakeTrayHost* host = ownedHost.get();
    SwitchToTrayStatusBar late(std::make_unique<FakeStatusBar>(), std::move(ownedHost), trayBar);
    MenuBarStatusItems afterStart{late, artwork(), actions(), time, time, recorder.sink()};
    // Both sets get the same preferences and to-do before the tray appears. The late one must
    // carry this state over by itself, since no further update is made before the comparison.
    for (MenuBarStatusItems* shown : {&atStart, &afterStart}) {
        shown->apply(preferences, false);
        shown->updateTodo(running(QStringLiteral("Write the report"), 125));
    }
    host->set(true, false);
    ASSERT_TRUE(late.hasSwitched());

    // After the switch current() is the bar made by trayBar, which is a fake one, so the cast
    // holds. The comparison then pairs items by name, not by position.
    auto& lateTray = static_cast<FakeStatusBar&>(late.current());
    ASSERT_EQ(lateTray.orderedItems().size(), fromStart->orderedItems().size());
    for (StatusItem* expected : fromStart->orderedItems()) {
        const QString name = expected->autosaveName();
        const FakeStatusItem* got = lateTray.item(name);
        ASSERT_NE(got, nullptr) << name.toStdString();
        const StatusButton* want = expected->button();
        const StatusButton* have = got->button();
        // Both must have a square form or both must lack one. This is an ASSERT because the lines
        // below read the form's key and text on both sides.
        ASSERT_EQ(have->squareForm().has_value(), want->squareForm().has_value()) << name.toStdString();
        if (want->squareForm()) {
            EXPECT_EQ(have->squareForm()->key, want->squareForm()->key) << name.toStdString();
            EXPECT_EQ(have->squareForm()->text, want->squareForm()->text) << name.toStdString();
        }
        EXPECT_EQ(have->toolTip(), want->toolTip()) << name.toStdString();
    }
    const StatusButton* todoButton = lateTray.item(QStringLiteral("QuillonModule-todo"))->button();
    ASSERT_TRUE(todoButton->squareForm());
    EXPECT_EQ(todoButton->squareForm()->text, QStringLiteral("Write the report  02:05"));

    // And it goes on following the to-do there, at the pace the tray sends words.
    now = now.addingSeconds(tray::TrayIconPacer::wordsInterval + 1);
    // `now` and the fake clock are separate, so both are moved past the interval at which words
    // are sent. Without the clock's step the new text could be held back; 136 seconds then read as
    // 02:16.
    time.advance(tray::TrayIconPacer::wordsInterval + 1);
    afterStart.updateTodo(running(QStringLiteral("Write the report"), 136));
    EXPECT_EQ(todoButton->squareForm()->text, QStringLiteral("Write the report  02:16"));
}

}  // namespace
}  // namespace quillon
