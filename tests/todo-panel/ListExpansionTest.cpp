// Which cards show their subtasks: the subtaskExpansion setting, applied when the list
// first shows and when it changes, and the cards' own expand and collapse control.
#include "ListFixture.h"
#include "todo-panel/card/TodoIconButton.h"
#include "todo-panel/card/TodoSubtaskRow.h"
#include "todo-panel/card/TodoItemMenu.h"
#include "todo-panel/card/TodoTaskCard.h"

using namespace quillon;
using namespace quillon::listtest;

namespace {

// The shared scene is two to-dos with one subtask each and the second one selected. seed stores
// them and then opens the panel again, so what the tests see is the state on first showing and not
// the result of live edits.
class ListExpansionTest : public ListTest {
protected:
    void seed(SubtaskExpansion setting) {
        const QUuid a = add(QStringLiteral("a"));
        const QUuid b = add(QStringLiteral("b"));
        addSubtask(a, QStringLiteral("a1"));
        addSubtask(b, QStringLiteral("b1"));
        // Selecting b is what sets the two cards apart under the "current" setting: b opens
        // expanded and a stays closed.
        store->select(b);
        Preferences preferences;
        preferences.subtaskExpansion = setting;
        // The panel opens on this state, as after a restart.
        view.reset();
        controller.reset();
        open(preferences);
        first = a;
        second = b;
    }

    // Judges by the subtask rows the card really has, not by a flag. It is only meaningful for a
    // to-do that has subtasks.
    bool shows(const QUuid& id) const { return !list.page->card(id)->subtaskRows().isEmpty(); }

    QUuid first;
    QUuid second;
};

TEST_F(ListExpansionTest, TheSettingDecidesWhichCardsOpenExpanded) {
    struct Case {
        SubtaskExpansion setting;
        bool first;
        bool second;
    };
    for (const Case& c : {Case{SubtaskExpansion::current, false, true}, Case{SubtaskExpansion::all, true, true},
                          Case{SubtaskExpansion::none, false, false}}) {
        SCOPED_TRACE(caseName(c.setting).toStdString());
        view.reset();
        controller.reset();
        // The store lets go of the database before its files are deleted.
        store.reset();
        // SQLite may keep a write-ahead log and a shared-memory file beside the database. All
        // three are removed, so no to-do from the round before comes back.
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) QFile::remove(database + suffix);
        open();
        seed(c.setting);
        EXPECT_EQ(shows(first), c.first);
        EXPECT_EQ(shows(second), c.second);
    }
}

TEST_F(ListExpansionTest, TheControlExpandsAndCollapsesByHandUntilTheSettingIsAppliedAgain) {
    seed(SubtaskExpansion::none);
    TodoIconButton* expand = list.page->card(first)->expandButton();
    EXPECT_EQ(expand->accessibleName(), QStringLiteral("展开子任务"));
    click(expand);
    settle();
    EXPECT_TRUE(shows(first));
    // The same button serves both directions, and its accessible name states what the next press
    // will do.
    EXPECT_EQ(expand->accessibleName(), QStringLiteral("收起子任务"));

    store->select(first);  // "none" keeps hand-made choices across selections
    settle();
    EXPECT_TRUE(shows(first));

    Preferences all;
    all.subtaskExpansion = SubtaskExpansion::all;
    store->setPreferences(all);
    settle();
    EXPECT_TRUE(shows(first));
    EXPECT_TRUE(shows(second));
    click(list.page->card(second)->expandButton());
    settle();
    EXPECT_FALSE(shows(second));
    add(QStringLiteral("c"));  // under "all" a change of the list expands everything again
    settle();
    EXPECT_TRUE(shows(second));
}

TEST_F(ListExpansionTest, ACardWithoutSubtasksKeepsTheMenuInPlace) {
    seed(SubtaskExpansion::current);
    const QUuid bare = add(QStringLiteral("bare"));
    settle();
    TodoTaskCard* card = list.page->card(bare);
    EXPECT_FALSE(card->expandButton()->isVisible());
    // The menu keeps its horizontal place although the expand button beside it is hidden, so the
    // menus of all cards line up.
    EXPECT_EQ(card->menu()->x(), list.page->card(first)->menu()->x());
}

}  // namespace
