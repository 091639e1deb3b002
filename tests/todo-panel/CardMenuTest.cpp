// The to-do menu's entries in both languages for every timer state, and how the menu
// hands a chosen entry on; an open menu follows its panel's appearance and language.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QWindow>
#include <QTimer>
#include <gtest/gtest.h>

#include "tests/support/ShownMenu.h"
#include "todo-panel/card/TodoItemMenu.h"
#include "todo-panel/card/TodoItemMenuModel.h"
#include "ui-kit/controls/ItemMoreButton.h"
#include "ui-kit/panel/PanelHost.h"
#include "ui-kit/style/StyleSettings.h"

using namespace quillon;

namespace {

// Tests the menu from the inside out: first the entries and values the model computes, then a menu
// really opened from its button. Separators are written as dashes in the title lists, so an
// expected list fixes the order and the grouping as well as the words. Opening the menu blocks
// until it closes, so whatever happens in the open menu is handed over before the click, and the
// results are compared after the click returns.
QStringList titles(const TodoItemMenuValues& values, bool english) {
    QStringList result;
    for (const TodoItemMenuEntry& entry : TodoItemMenuModel::entries(values, english)) {
        result.append(entry.isSeparator() ? QStringLiteral("—") : entry.title);
    }
    return result;
}

// An empty timer means that no session times this to-do, which is also the case while another one
// is being timed.
struct MenuCase {
    const char* name;
    bool displayed;
    std::optional<ClockMode> timer;
    bool reminder;
    QStringList chinese;
    QStringList english;
};

TEST(CardMenuTest, EntriesInChineseAndEnglish) {
    const QList<MenuCase> cases{
        {"no timer on this to-do, not displayed, no reminder", false, std::nullopt, false,
         {"设为菜单栏显示", "重命名", "添加子任务", "—", "添加提醒…", "—", "开始计时", "开启倒计时", "—", "删除待办"},
         {"Show in Menu Bar", "Rename", "Add Subtask", "—", "Add Reminder…", "—", "Start Stopwatch", "Start Countdown",
          "—", "Delete To-do"}},
        {"stopwatch running, displayed, with a reminder", true, ClockMode::stopwatch, true,
         {"取消菜单栏显示", "重命名", "添加子任务", "—", "编辑提醒…", "—", "重新开始计时…", "切换为倒计时…", "—", "删除待办"},
         {"Remove from Menu Bar", "Rename", "Add Subtask", "—", "Edit Reminder…", "—", "Restart Stopwatch…",
          "Switch to Countdown…", "—", "Delete To-do"}},
        {"countdown running", true, ClockMode::countdown, false,
         {"取消菜单栏显示", "重命名", "添加子任务", "—", "添加提醒…", "—", "切换为正计时…", "重新设置倒计时…", "—", "删除待办"},
         {"Remove from Menu Bar", "Rename", "Add Subtask", "—", "Add Reminder…", "—", "Switch to Stopwatch…",
          "Reset Countdown…", "—", "Delete To-do"}},
    };
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Filled by position: the displayed and reminder flags are both bools, so swapping them
        // would still compile.
        const TodoItemMenuValues values{QStringLiteral("t"), c.displayed, c.timer, c.reminder, true};
        EXPECT_EQ(titles(values, false), c.chinese);
        EXPECT_EQ(titles(values, true), c.english);
    }
}

TEST(CardMenuTest, OnlyTheDeleteEntryIsRedAndTheReminderEntryCanBeLeftOut) {
    TodoItemMenuValues values;
    values.offersReminder = false;
    const QList<TodoItemMenuEntry> entries = TodoItemMenuModel::entries(values, false);
    // The full menu has 10 entries counting its 3 separators; without the reminder and one
    // separator, 8 remain.
    EXPECT_EQ(entries.size(), 8);  // no reminder entry and no separator before it
    for (const TodoItemMenuEntry& entry : entries) {
        // Checks both directions: the delete entry must be red, and the others, separators
        // included, must not be.
        EXPECT_EQ(entry.destructive, entry.command == TodoItemMenuCommand::deleteItem);
    }
    EXPECT_EQ(TodoItemMenuModel::buttonName(QStringLiteral("买菜"), false), QStringLiteral("更多：买菜"));
    EXPECT_EQ(TodoItemMenuModel::buttonName(QStringLiteral("买菜"), true), QStringLiteral("More: 买菜"));
    EXPECT_EQ(TodoItemMenuModel::buttonToolTip(false), QStringLiteral("更多操作"));
}

TEST(CardMenuTest, ValuesFollowTheSnapshot) {
    TodoSnapshot snapshot;
    TodoItem first{QUuid::createUuid(), QStringLiteral("a"), {}, Date(0), {}, TodoReminder{QUuid::createUuid(), Date(60)}};
    TodoItem second{QUuid::createUuid(), QStringLiteral("b"), {}, Date(0), {}, {}};
    snapshot.active = {first, second};
    // One to-do is selected and the other is timed, so a mix-up of the two ids shows in the values
    // below.
    snapshot.selectedID = first.id;
    ClockSession session;
    session.itemID = second.id;
    session.mode = ClockMode::countdown;
    snapshot.session = session;

    TodoItemMenuValues a = TodoItemMenuModel::values(snapshot, first);
    EXPECT_TRUE(a.isDisplayed);
    EXPECT_TRUE(a.hasReminder);
    EXPECT_EQ(a.timerMode, std::nullopt);  // the session times another to-do
    EXPECT_EQ(TodoItemMenuModel::values(snapshot, second).timerMode, ClockMode::countdown);

    // The selection has not changed, so this shows that the value depends on what the menu bar
    // displays and not on the selection alone.
    snapshot.menuBarEntry = true;  // the menu bar shows the app's own entry
    EXPECT_FALSE(TodoItemMenuModel::values(snapshot, first).isDisplayed);
}

TEST(CardMenuTest, AChosenEntryArrivesAfterTheMenuClosesAndTheReminderOneOnTheNextTurn) {
    QWidget panel;
    auto* menu = new TodoItemMenu(&panel);
    QList<TodoItemMenuCommand> received;
    menu->setOnCommand([&](TodoItemMenuCommand command) { received.append(command); });
    // The panel needs a native window before the menu opens, as the menu's parent window is
    // compared with it.
    panel.show();

    // Pick "重命名" in the open menu, as the user would.
    bool openWhileShown = false;
    // Queued before the click, because the click runs the menu's own event loop and returns only
    // once the menu closes. The timer fires inside that loop; set after the click, it would never
    // get its turn.
    QTimer::singleShot(0, [&] {
        auto* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(shown, nullptr);
        openWhileShown = menu->button()->menuOpen();
        // The menu is the panel's own window: a click on an entry is not outside it.
        ASSERT_NE(shown->windowHandle(), nullptr);
        EXPECT_EQ(shown->windowHandle()->transientParent(), panel.windowHandle());
        for (QAction* action : shown->actions()) {
            if (action->text() == QStringLiteral("重命名")) action->trigger();
        }
        // Triggering an action from code does not close the popup, so without this the click below
        // would never return.
        shown->close();
    });
    menu->button()->click();
    EXPECT_TRUE(openWhileShown);
    // The button's open mark has to be gone by the time the click returns.
    EXPECT_FALSE(menu->button()->menuOpen());
    EXPECT_EQ(received, QList<TodoItemMenuCommand>{TodoItemMenuCommand::rename});

    menu->perform(TodoItemMenuCommand::editReminder);
    // Still just the rename: the reminder command is queued, and it is the event processing on the
    // next line that delivers it.
    EXPECT_EQ(received.size(), 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(received.last(), TodoItemMenuCommand::editReminder);
}

// A menu is a window of its own: switched to Dark and English while it is open, it
// takes its panel's new ground, icons and titles at once, as the panel does, and a
// choice made after still arrives.
TEST(CardMenuTest, AnOpenMenuFollowsTheAppearanceAndLanguage) {
    // Settings of its own instead of the shared ones, so nothing needs putting back and other
    // tests are not affected.
    StyleSettings settings;
    settings.setAppearance(AppAppearance::light);
    auto* content = new QWidget;
    auto* menu = new TodoItemMenu(content);
    QList<TodoItemMenuCommand> received;
    menu->setOnCommand([&](TodoItemMenuCommand command) { received.append(command); });
    PanelHost host(settings, content);
    host.show();
    test::MenuLook before, after;
    // The second function runs while the menu is open. If no menu appeared, both looks would stay
    // blank, so the test stops here.
    ASSERT_TRUE(test::withShownMenu([&] { menu->button()->click(); }, [&](QMenu& shown) {
        before = test::lookOf(shown);
        settings.setAppearance(AppAppearance::dark);
        settings.setEnglish(true);
        // Lets the updates caused by the two switches run before the second look is taken.
        QCoreApplication::processEvents();
        after = test::lookOf(shown);
        for (QAction* action : shown.actions()) {
            // Found by its English title, so this works only if the open menu was retitled in
            // place; the command must still be attached to the entry.
            if (action->text() == QStringLiteral("Rename")) action->trigger();
        }
    }));
    EXPECT_TRUE(test::isGroundOf(before.ground, PanelSurfaceColor::resolved(ColorScheme::light))) << before.ground.name().toStdString();
    EXPECT_TRUE(test::isGroundOf(after.ground, PanelSurfaceColor::resolved(ColorScheme::dark))) << after.ground.name().toStdString();
    // Default values describe a to-do with no timer, no reminder and no place in the menu bar,
    // like the one behind this menu. The dashes go because the look lists titles without
    // separators.
    QStringList english = titles(TodoItemMenuValues{}, true);
    english.removeAll(QStringLiteral("—"));
    EXPECT_EQ(after.titles, english);
    // Measuring the faintest icon covers the rest, as the others stand out at least as much.
    EXPECT_GE(after.faintestIcon, 3.0);
    EXPECT_EQ(received, QList<TodoItemMenuCommand>{TodoItemMenuCommand::rename});
}

}  // namespace
