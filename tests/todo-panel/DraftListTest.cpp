// Drafts in the list: a click elsewhere in the panel commits them (a valid text is saved,
// a blank one dropped, nothing while composing); a title click renames in place; and a
// draft whose to-do or subtask disappears is closed instead of blocking the next one.
#include <QScrollArea>

#include "ListFixture.h"
#include "todo-panel/card/TodoAddButton.h"
#include "todo-panel/card/TodoIconButton.h"
#include "todo-panel/card/TodoSubtaskRow.h"
#include "todo-panel/card/TodoTaskCard.h"
#include "todo-panel/card/TodoTitleView.h"
#include "todo-panel/drafts/TodoEditorRow.h"

using namespace quillon;
using namespace quillon::listtest;

namespace {

class DraftListTest : public ListTest {
protected:
    void SetUp() override {
        ListTest::SetUp();
        first = add(QStringLiteral("First"));
        second = add(QStringLiteral("Second"));
        settle();
    }

    TodoEditorRow* openNewTask() {
        click(list.page->addButton());
        settle();
        return list.page->taskEditorRow();
    }

    QUuid first;
    QUuid second;
};

TEST_F(DraftListTest, AClickElsewhereSavesAValidNewToDoAndDropsABlankOne) {
    TodoEditorRow* row = openNewTask();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(focused(), row->editor());
    type(row->editor(), QStringLiteral("   "));
    click(view->header());
    settle();
    EXPECT_FALSE(controller->state().draft.has_value());
    EXPECT_EQ(store->snapshot().active.size(), 2);

    row = openNewTask();
    type(row->editor(), QStringLiteral("Third"));
    click(list.page, QPointF(200, list.page->height() - 20));  // empty space under the list
    settle();
    EXPECT_FALSE(controller->state().draft.has_value());
    ASSERT_EQ(store->snapshot().active.size(), 3);
    EXPECT_EQ(store->snapshot().active.last().title, QStringLiteral("Third"));
}

TEST_F(DraftListTest, ClicksOnTheEditorItsButtonsOrWhileComposingLeaveTheDraftOpen) {
    TodoEditorRow* row = openNewTask();
    row->editor()->setInputMethod(&inputMethod);
    type(row->editor(), QStringLiteral("Third"));
    click(row->editor());
    settle();
    EXPECT_TRUE(controller->state().draft.has_value());

    inputMethod.compose(row->editor(), QStringLiteral("zhong"));
    click(view->header());
    settle();
    EXPECT_TRUE(controller->state().draft.has_value());  // a composition is never cut short
    EXPECT_EQ(store->snapshot().active.size(), 2);
    inputMethod.abandon();
    click(row->cancelButton());
    settle();
    EXPECT_FALSE(controller->state().draft.has_value());
    EXPECT_EQ(store->snapshot().active.size(), 2);
}

TEST_F(DraftListTest, AClickOnATitleRenamesItAndAClickElsewhereSavesTheRename) {
    TodoTitleView* title = list.page->card(second)->title();
    click(title, QPointF(1, title->height() / 2.0));
    settle();
    ASSERT_EQ(controller->state().draft, Draft::rename(second));
    InlineTodoTitleEditor* editor = list.page->card(second)->renameEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(focused(), editor);
    EXPECT_EQ(editor->textCursor().position(), 0);

    // While a draft is open, titles take no clicks: a click on another title only commits.
    type(editor, QStringLiteral("My "));
    click(list.page->card(first)->title());
    settle();
    EXPECT_FALSE(controller->state().draft.has_value());
    EXPECT_EQ(item(second).title, QStringLiteral("My Second"));
    EXPECT_EQ(item(first).title, QStringLiteral("First"));

    // A rename cleared to nothing is dropped, and the title stays.
    controller->beginDraft(Draft::rename(first), item(first).title, std::nullopt);
    settle();
    editor = list.page->card(first)->renameEditor();
    editor->selectAll();
    key(editor, Qt::Key_Backspace);
    click(view->header());
    settle();
    EXPECT_FALSE(controller->state().draft.has_value());
    EXPECT_EQ(item(first).title, QStringLiteral("First"));
}

TEST_F(DraftListTest, ARenameWhoseToDoIsGoneIsClosedAndNewDraftsStillOpen) {
    controller->beginDraft(Draft::rename(second), item(second).title, std::nullopt);
    settle();
    type(list.page->card(second)->renameEditor(), QStringLiteral("x"));
    store->complete(item(second));  // completed elsewhere (from a notification, say)
    settle();
    EXPECT_FALSE(controller->state().draft.has_value());

    click(list.page->addButton());
    settle();
    EXPECT_EQ(controller->state().draft, Draft::task());
}

TEST_F(DraftListTest, ASubtaskRenameOrNewSubtaskWhoseTargetIsGoneIsClosed) {
    const QUuid subtask = addSubtask(first, QStringLiteral("Pack"));
    store->select(first);
    settle();
    controller->beginDraft(Draft::renameSubtask(first, subtask), QStringLiteral("Pack"), std::nullopt);
    settle();
    store->deleteSubtask(subtask, first);
    settle();
    EXPECT_FALSE(controller->state().draft.has_value());

    controller->beginDraft(Draft::child(first), QString(), std::nullopt);
    settle();
    store->deleteItem(item(first));
    settle();
    EXPECT_FALSE(controller->state().draft.has_value());
    controller->beginDraft(Draft::rename(second), QStringLiteral("Second"), std::nullopt);
    EXPECT_EQ(controller->state().draft, Draft::rename(second));
}

}  // namespace
