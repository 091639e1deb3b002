// A new user's first to-do: the invitation, the composer with its counter, save rule,
// length message and keyboard, and the list page that follows.
#include <QAbstractButton>
#include <QLabel>

#include "ListFixture.h"
#include "todo-panel/card/TodoIconButton.h"
#include "todo-panel/card/TodoTaskCard.h"
#include "todo-panel/card/TodoTitleView.h"
#include "todo-panel/drafts/TodoDraftValidationFrame.h"
#include "todo-panel/drafts/TodoFirstTaskEditor.h"
#include "todo-panel/list/TodoFirstTaskComposer.h"
#include "todo-panel/list/TodoFirstTaskInvitation.h"
#include "todo-panel/list/TodoFirstTaskPages.h"
#include "ui-kit/controls/InputValidationMessage.h"

using namespace quillon;
using namespace quillon::listtest;

namespace {

// Control runs from the invitation's add button to the composer and its editor, and a successful
// save replaces both with the list page. The helpers look the pages up through the installed list
// parts on each call, so they follow the panel as it changes.
class ListFirstTaskTest : public ListTest {
protected:
    TodoFirstTaskInvitation* invitation() const { return list.firstTask->invitation(); }
    TodoFirstTaskComposer* composer() const { return list.firstTask->composer(); }

    // Use the editor this returns after each opening, not one kept from an earlier opening. The
    // fake input method is likewise handed to the composer each time.
    TodoFirstTaskEditor* openComposer() {
        click(invitation()->addButton());
        settle();  // the field takes the keyboard on the next turn
        composer()->setInputMethod(&inputMethod);
        return composer()->editor();
    }
};

TEST_F(ListFirstTaskTest, TheInvitationLeadsToTheComposerAndReturnAddsTheFirstToDo) {
    EXPECT_EQ(view->currentPage(), invitation());
    TodoFirstTaskEditor* editor = openComposer();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(view->currentPage(), composer());
    EXPECT_EQ(focused(), editor);
    EXPECT_TRUE(editor->showsPlaceholder());
    EXPECT_EQ(composer()->counter()->text(), QStringLiteral("0/30"));
    EXPECT_FALSE(composer()->saveButton()->isEnabled());

    type(editor, QStringLiteral("Buy milk"));
    EXPECT_FALSE(editor->showsPlaceholder());
    // The space counts too: "Buy milk" is 3 + 1 + 4 = 8 characters.
    EXPECT_EQ(composer()->counter()->text(), QStringLiteral("8/30"));
    EXPECT_EQ(composer()->counter()->accessibleName(), QStringLiteral("已输入 8 字，最多 30 字"));
    EXPECT_TRUE(composer()->saveButton()->isEnabled());
    key(editor, Qt::Key_Return);
    settle();

    ASSERT_EQ(store->snapshot().active.size(), 1);
    EXPECT_EQ(store->snapshot().active.first().title, QStringLiteral("Buy milk"));
    // Saving also ends the draft; were it left open, the panel would still have an editor to show.
    EXPECT_EQ(controller->state().draft, std::nullopt);
    EXPECT_EQ(view->currentPage(), list.page);
    ASSERT_EQ(list.page->cards().size(), 1);
    EXPECT_EQ(list.page->cards().first()->title()->content().title, QStringLiteral("Buy milk"));

    // Saved for good: a store opened afresh on the same folder reads it back.
    const TodoSnapshot saved = stored();
    ASSERT_EQ(saved.active.size(), 1);
    EXPECT_EQ(saved.active.first().title, QStringLiteral("Buy milk"));
}

TEST_F(ListFirstTaskTest, TheSaveButtonSavesThroughTheEditorAndCancelGoesBack) {
    TodoFirstTaskEditor* editor = openComposer();
    // The counter takes the text as typed, so two blanks read 2/30, while the save rule looks for
    // something other than blanks. A count above zero therefore does not mean that the text can be
    // saved.
    type(editor, QStringLiteral("  "));
    EXPECT_EQ(composer()->counter()->text(), QStringLiteral("2/30"));
    EXPECT_FALSE(composer()->saveButton()->isEnabled());  // blank
    key(editor, Qt::Key_Escape);
    settle();
    EXPECT_EQ(view->currentPage(), invitation());
    // Cancelling drops the typed blanks as well, so the second opening starts from an empty field.
    EXPECT_EQ(controller->state().draftText, QString());

    editor = openComposer();
    type(editor, QStringLiteral("写周报"));
    click(composer()->saveButton());
    settle();
    ASSERT_EQ(store->snapshot().active.size(), 1);
    EXPECT_EQ(store->snapshot().active.first().title, QStringLiteral("写周报"));
}

TEST_F(ListFirstTaskTest, AThirtyFirstCharacterShowsTheMessageAndReturnWaitsUntilItIsShorter) {
    TodoFirstTaskEditor* editor = openComposer();
    // Thirty characters are the last valid length: the message stays away at 30 and appears at 31.
    type(editor, QString(30, u'a'));
    EXPECT_FALSE(composer()->validation()->isInvalid());
    type(editor, QStringLiteral("b"));
    EXPECT_TRUE(composer()->validation()->isInvalid());
    EXPECT_TRUE(composer()->validation()->message()->isVisible());
    EXPECT_EQ(composer()->validation()->message()->text(), QStringLiteral("最多 30 字，请精简后保存"));
    EXPECT_EQ(composer()->validation()->message()->objectName(), QStringLiteral("todo-draft-validation"));
    EXPECT_EQ(composer()->counter()->text(), QStringLiteral("31/30"));
    EXPECT_FALSE(composer()->saveButton()->isEnabled());

    key(editor, Qt::Key_Return);
    settle();
    // Return on a text that is too long neither saves nor discards. The draft stays open so that
    // the user can shorten it.
    EXPECT_TRUE(store->snapshot().active.isEmpty());
    EXPECT_TRUE(controller->state().draft.has_value());

    // One character less brings the text back to 30. The message goes at once, with no settle
    // needed, and the next Return saves.
    key(editor, Qt::Key_Backspace);
    EXPECT_FALSE(composer()->validation()->isInvalid());
    key(editor, Qt::Key_Return);
    settle();
    ASSERT_EQ(store->snapshot().active.size(), 1);
    EXPECT_EQ(store->snapshot().active.first().title, QString(30, u'a'));
}

TEST_F(ListFirstTaskTest, WhileComposingTheLimitFollowsTheComposedTextAndTheCounterTheCommittedOne) {
    TodoFirstTaskEditor* editor = openComposer();
    type(editor, QString(28, u'字'));
    // The limit looks at 28 + 5 = 33 characters, past 30, and blocks saving. The counter shows 28,
    // because the five letters may still turn into something shorter.
    inputMethod.compose(editor, QStringLiteral("nihao"));  // 28 + 5 letters, nothing committed
    EXPECT_TRUE(composer()->validation()->isInvalid());
    EXPECT_FALSE(composer()->saveButton()->isEnabled());
    EXPECT_EQ(composer()->counter()->text(), QStringLiteral("28/30"));

    key(editor, Qt::Key_Return);  // belongs to the input method
    settle();
    // Had Return reached the composer's own handling, it would have confirmed the draft in the
    // middle of a word.
    EXPECT_TRUE(store->snapshot().active.isEmpty());

    inputMethod.pickCandidate();  // "nihao" becomes committed text: 33 characters
    settle();
    EXPECT_TRUE(composer()->validation()->isInvalid());
    // Now all 33 characters are committed, so the editor's text and the controller's draft agree,
    // and Return is held back by the length alone.
    EXPECT_EQ(controller->state().draftText.size(), 33);
    key(editor, Qt::Key_Return);
    settle();
    EXPECT_TRUE(store->snapshot().active.isEmpty());
}

TEST_F(ListFirstTaskTest, AnOutsideClickSavesAValidTextAndLeavesABlankOneOpen) {
    TodoFirstTaskEditor* editor = openComposer();
    type(editor, QStringLiteral("   "));
    // The header lies outside the editor. Clicking it would save a valid text, but three blanks
    // are not one, so the composer stays.
    click(view->header());
    settle();
    EXPECT_TRUE(controller->state().draft.has_value());
    EXPECT_EQ(view->currentPage(), composer());

    key(editor, Qt::Key_Return);  // Return still submits: the store refuses the blank title
    settle();
    // The refusal comes from the store and not from the button's rule, and it leaves the composer
    // open for another try.
    EXPECT_EQ(store->storageError(), std::optional<QString>(QStringLiteral("请输入待办内容")));
    EXPECT_EQ(view->currentPage(), composer());

    // The three blanks are still in the field, so the draft is 3 + 8 = 11 characters long, well
    // within the limit.
    type(editor, QStringLiteral("Call Mum"));
    click(view->header());
    settle();
    ASSERT_EQ(store->snapshot().active.size(), 1);
    EXPECT_EQ(store->snapshot().active.first().title, QStringLiteral("Call Mum"));  // the store trims
}

}  // namespace
