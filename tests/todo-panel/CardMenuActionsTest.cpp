// Every entry of a to-do's menu, found by its title in Chinese and in English, does what
// the menu promises: through the store, the panel's draft, its questions or its timer.
#include <QAction>
#include <QMenu>
#include <functional>
#include <memory>

#include "ListFixture.h"
#include "todo-panel/card/TodoItemMenu.h"
#include "todo-panel/card/TodoTaskCard.h"
#include "ui-kit/style/StyleSettings.h"
#include "ui-kit/style/VisualStyle.h"
#include "tests/support/ShownContrast.h"

using namespace quillon;
using namespace quillon::listtest;

namespace {

// Chooses entries in the menus of real cards and checks what changes in the store and the panel
// controller. Each choice finds the card by id, builds its menu, matches an entry by its visible
// title and performs the command stored with that entry, so a wrong title and a wrong command both
// fail. The table test runs once per language and starts every row on a new database, because one
// row's changes would alter the next row's menu. Language and appearance are shared settings that
// outlive a test, so they are put back afterwards.
class CardMenuActionsTest : public ListTest {
public:
    // Accessors for the table's lambdas.
    AppStore& s() { return *store; }
    TodoPanelController& c() { return *controller; }
    QUuid a() const { return first; }
    QUuid b() const { return second; }

protected:
    void SetUp() override {
        ListTest::SetUp();
        first = add(QStringLiteral("First"));
        second = add(QStringLiteral("Second"));
        // With the first to-do selected, its menu offers removal from the menu bar and the second
        // one's offers to show it; the table relies on this difference.
        store->select(first);
        settle();
    }
    void TearDown() override {
        // The next test looks entries up by their Chinese titles, so English must not carry over.
        StyleSettings::shared().setEnglish(false);
        ListTest::TearDown();
    }

    // Chooses the entry titled `title` in `id`'s menu, as shown in the current language.
    bool choose(const QUuid& id, const QString& title) {
        TodoTaskCard* card = list.page->card(id);
        if (!card) return false;
        // The caller owns the menu that makeMenu returns; the pointer deletes it on every way out.
        const std::unique_ptr<QMenu> menu(card->menu()->makeMenu());
        for (QAction* action : menu->actions()) {
            if (action->text() != title) continue;
            // The menu is never opened: the command travels as an int in the action's data and
            // goes straight to perform.
            card->menu()->perform(TodoItemMenuCommand(action->data().toInt()));
            // Some commands arrive only on a later turn of the event loop, the reminder one among
            // them, so callers can check state as soon as this returns.
            settle();
            return true;
        }
        return false;
    }

    QUuid first;
    QUuid second;
};

// One entry and one starting state. The preparation must leave the to-do in a state where its menu
// really has this title, and the check runs after the entry was chosen.
struct MenuRow {
    const char* chinese;
    const char* english;
    std::function<QUuid(CardMenuActionsTest&)> prepare;  // returns the to-do whose menu is used
    std::function<void(CardMenuActionsTest&, const QUuid&)> check;
};

// The parameter is true for English and false for Chinese.
class CardMenuActionsTable : public CardMenuActionsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CardMenuActionsTable, EveryEntryDoesWhatItSays) {
    const bool english = GetParam();
    // A title may occur more than once with different starts: showing in the menu bar is tried on
    // another to-do, on the selected one while the app's entry shows, and on another one while a
    // stopwatch runs.
    const QList<MenuRow> rows{
        {"设为菜单栏显示", "Show in Menu Bar", [](auto& t) { return t.b(); },
         [](auto& t, const QUuid& id) {
             EXPECT_EQ(t.s().snapshot().displayedID(), id);
             EXPECT_FALSE(t.c().state().pending.has_value());
         }},
        {"取消菜单栏显示", "Remove from Menu Bar", [](auto& t) { return t.a(); },
         [](auto& t, const QUuid&) { EXPECT_EQ(t.s().snapshot().menuBarEntry, std::optional<bool>(true)); }},
        {"设为菜单栏显示", "Show in Menu Bar",
         [](auto& t) {
             t.s().hideMenuBarTitle();  // the current to-do, while the menu bar shows the app's entry
             return t.a();
         },
         [](auto& t, const QUuid& id) {
             EXPECT_EQ(t.s().snapshot().displayedID(), id);
             EXPECT_FALSE(t.c().state().pending.has_value());
         }},
        {"设为菜单栏显示", "Show in Menu Bar",
         [](auto& t) {
             t.s().start(t.a(), ClockMode::stopwatch, std::nullopt, t.c().now());
             return t.b();
         },
         [](auto& t, const QUuid& id) {
             EXPECT_EQ(t.c().state().pending, PendingAction::select(id));  // asks before the timer's to-do loses its place
             // Until the question is answered, the selection must stay on the timed to-do.
             EXPECT_EQ(t.s().snapshot().selectedID, t.a());
         }},
        {"重命名", "Rename", [](auto& t) { return t.b(); },
         [](auto& t, const QUuid& id) {
             EXPECT_EQ(t.c().state().draft, Draft::rename(id));
             EXPECT_EQ(t.c().state().draftText, QStringLiteral("Second"));
             EXPECT_EQ(t.c().state().draftClickLocation, std::nullopt);
         }},
        {"添加子任务", "Add Subtask", [](auto& t) { return t.b(); },
         [](auto& t, const QUuid& id) {
             EXPECT_TRUE(t.c().effectiveExpanded().contains(id));
             EXPECT_EQ(t.c().state().draft, Draft::child(id));
         }},
        {"添加提醒…", "Add Reminder…", [](auto& t) { return t.b(); },
         [](auto& t, const QUuid& id) {
             // Inside a lambda this assertion leaves only the lambda: it guards the access below,
             // and the table goes on with its next row.
             ASSERT_TRUE(t.c().state().reminderEditor.has_value());
             EXPECT_EQ(t.c().state().reminderEditor->itemID, id);
         }},
        {"开始计时", "Start Stopwatch", [](auto& t) { return t.b(); },
         [](auto& t, const QUuid& id) {
             ASSERT_TRUE(t.s().snapshot().session.has_value());
             EXPECT_EQ(t.s().snapshot().session->itemID, id);
             EXPECT_EQ(t.s().snapshot().session->mode, ClockMode::stopwatch);
         }},
        {"开启倒计时", "Start Countdown", [](auto& t) { return t.b(); },
         [](auto& t, const QUuid& id) { EXPECT_EQ(t.c().state().page, PopoverPage::duration(id)); }},
        {"重新开始计时…", "Restart Stopwatch…",
         [](auto& t) {
             // The stopwatch has to run on this very to-do; with a timer elsewhere the entry would
             // read "开始计时".
             t.s().start(t.b(), ClockMode::stopwatch, std::nullopt, t.c().now());
             return t.b();
         },
         [](auto& t, const QUuid&) { EXPECT_TRUE(t.c().state().timerConfirmation.has_value()); }},
        {"删除待办", "Delete To-do", [](auto& t) { return t.b(); },
         [](auto& t, const QUuid& id) {
             EXPECT_EQ(t.c().state().pending, PendingAction::deleteItem(id));
             EXPECT_EQ(t.s().snapshot().active.size(), 2);  // nothing goes before the answer
         }},
    };
    for (const MenuRow& row : rows) {
        const QString title = QString::fromUtf8(english ? row.english : row.chinese);
        SCOPED_TRACE(title.toStdString());
        // Taken down from the outside in, view before controller before store, so that nothing
        // still uses the database when its files are removed.
        view.reset();
        controller.reset();
        store.reset();
        // SQLite keeps recent writes in the -wal file beside the database; left behind, it could
        // mix old data into the new one.
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) QFile::remove(database + suffix);
        open();
        // The ids from SetUp belong to the removed database, so both members are filled again
        // before a row uses them.
        first = add(QStringLiteral("First"));
        second = add(QStringLiteral("Second"));
        store->select(first);
        StyleSettings::shared().setEnglish(english);
        settle();
        const QUuid id = row.prepare(*this);
        // Lets the card take in the prepared state; otherwise its menu could still carry the
        // previous titles.
        settle();
        // A missing title ends the whole table for this language, since the row's check would mean
        // nothing.
        ASSERT_TRUE(choose(id, title)) << "no entry titled " << title.toStdString();
        row.check(*this, id);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, CardMenuActionsTable, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "English" : "Chinese"; });

TEST_F(CardMenuActionsTest, EachReminderOpeningIsFreshAndTheEntryTitleFollowsTheReminder) {
    ASSERT_TRUE(choose(second, QStringLiteral("添加提醒…")));
    // Copied, because the second opening replaces the editor that holds it.
    const QUuid firstToken = controller->state().reminderEditor->token;
    ASSERT_TRUE(choose(second, QStringLiteral("添加提醒…")));
    EXPECT_NE(controller->state().reminderEditor->token, firstToken);

    // Ten minutes ahead of the test clock, so the reminder is still to come when the menu is
    // built.
    store->setReminder(second, time.now().addingSeconds(600), time.now());
    settle();
    EXPECT_TRUE(choose(second, QStringLiteral("编辑提醒…")));
}

}  // namespace

namespace {

// The menu and its icons follow one appearance: in Light and in Dark the menu is drawn
// in the panel's surface colour and every entry's icon stands out from it.
TEST_F(CardMenuActionsTest, EveryIconShowsOnTheMenuInBothAppearances) {
    // A running stopwatch brings in the restart and switch entries, so their icons are measured
    // too.
    store->start(first, ClockMode::stopwatch, std::nullopt, time.now());
    settle();
    for (const AppAppearance appearance : {AppAppearance::light, AppAppearance::dark}) {
        SCOPED_TRACE(appearance == AppAppearance::dark ? "dark" : "light");
        StyleSettings::shared().setAppearance(appearance);
        settle();
        const std::unique_ptr<QMenu> menu(list.page->card(first)->menu()->makeMenu());
        const ColorScheme scheme = appearance == AppAppearance::dark ? ColorScheme::dark : ColorScheme::light;
        // Compares lightness only, on a scale of 0 to 255: a difference of 10 passes and 11 fails,
        // whatever the hue.
        EXPECT_NEAR(qGray(test::menuGround(*menu).rgb()), qGray(VisualStyle::palette(scheme).surface.rgb()), 10);
        const auto icons = test::menuIconContrasts(*menu);
        // Without this, a menu that had lost its icons would pass, as the loop below would have
        // nothing to check.
        EXPECT_GE(icons.size(), 6u);
        for (const auto& [title, contrast] : icons) EXPECT_GE(contrast, 3.0) << title.toStdString();
        EXPECT_EQ(test::destructiveEntryFault(*menu, QStringLiteral("删除待办"), VisualStyle::palette(scheme).red), "");
    }
    // TearDown resets the language but not the appearance. The checks in the loop do not end the
    // test when they fail, so this line is still reached.
    StyleSettings::shared().setAppearance(AppAppearance::system);
}

}  // namespace
