// Subtasks in the list, as a user works with them: added from the card's add row, ticked
// off (struck through, with the toast's undo), renamed in place and deleted after the
// panel asks.
#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QMenu>
#include <QTimer>
#include <QWindow>

#include "ListFixture.h"
#include "tests/support/ShownContrast.h"
#include "tests/support/ShownGlyphs.h"
#include "tests/support/ShownMenu.h"
#include "ui-kit/style/StyleSettings.h"
#include "ui-kit/style/VisualStyle.h"
#include "todo-panel/card/CircleControl.h"
#include "todo-panel/card/TodoAddButton.h"
#include "todo-panel/card/TodoIconButton.h"
#include "todo-panel/card/TodoSubtaskDeleteButton.h"
#include "todo-panel/card/TodoSubtaskRow.h"
#include "todo-panel/card/TodoSubtaskTitle.h"
#include "todo-panel/card/TodoTaskCard.h"
#include "todo-panel/drafts/TodoDraftValidationFrame.h"
#include "todo-panel/drafts/TodoEditorRow.h"
#include "ui-kit/controls/InputValidationMessage.h"
#include "todo-panel/card/TodoSortGrip.h"

using namespace quillon;
using namespace quillon::listtest;

namespace {

// Gives each test one selected to-do without subtasks. The accessors look the card and its rows up
// again on every call, so a test needs no widget pointer kept from before a settle().
class SubtaskFlowTest : public ListTest {
protected:
    void SetUp() override {
        ListTest::SetUp();
        parent = add(QStringLiteral("Trip"));
        store->select(parent);  // the current to-do shows its subtasks by default
        settle();
    }

    TodoTaskCard* card() const { return list.page->card(parent); }
    // value() yields a null pointer for an index with no row, which a test can assert on.
    TodoSubtaskRow* row(int index) const { return card()->subtaskRows().value(index); }
    // Unlike row(), this needs an index that exists, so check the size first where the subtask may
    // be absent.
    const TodoSubitem& subtask(int index) const { return item(parent).subtasks[index]; }

    QUuid parent;
};

TEST_F(SubtaskFlowTest, TheAddRowOpensAnEditorAndReturnAddsTheSubtask) {
    ASSERT_NE(card()->addSubtaskButton(), nullptr);
    EXPECT_TRUE(card()->addSubtaskButton()->isVisible());
    click(card()->addSubtaskButton());
    settle();
    TodoEditorRow* editorRow = card()->subtaskEditorRow();
    ASSERT_NE(editorRow, nullptr);
    EXPECT_EQ(focused(), editorRow->editor());
    // The editor opens empty, and an empty title cannot be saved; the first typed text enables the
    // button.
    EXPECT_FALSE(editorRow->saveButton()->isEnabled());

    type(editorRow->editor(), QStringLiteral("Pack"));
    EXPECT_TRUE(editorRow->saveButton()->isEnabled());
    key(editorRow->editor(), Qt::Key_Return);
    settle();
    ASSERT_EQ(item(parent).subtasks.size(), 1);
    EXPECT_EQ(subtask(0).title, QStringLiteral("Pack"));
    EXPECT_EQ(card()->subtaskEditorRow(), nullptr);  // a saved subtask closes the editor
    ASSERT_NE(row(0), nullptr);
    EXPECT_EQ(row(0)->title()->lines(), QStringList{QStringLiteral("Pack")});
    EXPECT_EQ(stored().active.first().subtasks.first().title, QStringLiteral("Pack"));
}

TEST_F(SubtaskFlowTest, TickingStrikesTheTitleThroughAndUndoBringsItBack) {
    addSubtask(parent, QStringLiteral("Pack"));
    settle();
    click(row(0)->circle());
    settle();
    EXPECT_TRUE(subtask(0).isComplete());
    EXPECT_TRUE(row(0)->title()->isComplete());
    EXPECT_TRUE(row(0)->circle()->isComplete());
    // The circle's label names what the next click will do, not the present state: "恢复" on a
    // finished subtask, "完成" again after the undo.
    EXPECT_EQ(row(0)->circle()->label(), QStringLiteral("恢复Pack"));
    ASSERT_TRUE(store->feedback().has_value());
    EXPECT_EQ(store->feedback()->detail, QStringLiteral("已完成"));
    EXPECT_TRUE(store->feedback()->offersUndo);

    controller->performFeedbackAction();  // the toast's "撤销完成"
    settle();
    EXPECT_FALSE(subtask(0).isComplete());
    EXPECT_FALSE(row(0)->title()->isComplete());
    EXPECT_EQ(row(0)->circle()->label(), QStringLiteral("完成Pack"));
}

TEST_F(SubtaskFlowTest, AClickOnTheTitleRenamesItInPlace) {
    addSubtask(parent, QStringLiteral("Pack"));
    settle();
    // Two pixels from the left edge lies before the middle of the first letter, so the caret is
    // expected at position 0, not at the end of the title.
    click(row(0)->title(), QPointF(2, 5));
    settle();
    ASSERT_TRUE(row(0)->isEditing());
    ASSERT_NE(row(0)->editor(), nullptr);
    EXPECT_EQ(focused(), row(0)->editor());
    EXPECT_EQ(row(0)->editor()->textCursor().position(), 0);  // the caret where the click fell
    // While the title is edited, the save button takes the delete button's place and the context
    // menu has no entries.
    EXPECT_FALSE(row(0)->deleteButton()->isVisible());
    EXPECT_TRUE(row(0)->saveButton()->isVisible());
    EXPECT_TRUE(row(0)->contextMenuEntries().isEmpty());

    // The caret still stands at 0 from the click; without this move the typed text would land in
    // front and give " bagsPack".
    row(0)->editor()->moveCursor(QTextCursor::End);
    type(row(0)->editor(), QStringLiteral(" bags"));
    click(row(0)->saveButton());
    settle();
    EXPECT_EQ(subtask(0).title, QStringLiteral("Pack bags"));
    EXPECT_FALSE(row(0)->isEditing());
}

TEST_F(SubtaskFlowTest, AnOverLongRenameGrowsTheRowByItsMessageAndCannotBeSaved) {
    addSubtask(parent, QStringLiteral("Pack"));
    settle();
    // Measured before the draft opens, as the base for the growth checked below.
    const int before = row(0)->height();
    controller->beginDraft(Draft::renameSubtask(parent, subtask(0).id), subtask(0).title, std::nullopt);
    settle();
    // The draft starts with the 4 letters of "Pack", and 27 more make 31. The narrow letter
    // matters: a title wrapping to a second line would add its own height, and the row would no
    // longer grow by just the message's 18 pixels.
    type(row(0)->editor(), QString(27, u'i'));  // 31 characters, still one line
    EXPECT_TRUE(row(0)->validation()->isInvalid());
    EXPECT_TRUE(row(0)->validation()->message()->isVisible());
    EXPECT_EQ(row(0)->height(), before + 18);
    EXPECT_FALSE(row(0)->saveButton()->isEnabled());
    // Return is a second way to save and must be refused like the disabled button: the stored
    // title stays "Pack" and the editor stays open.
    key(row(0)->editor(), Qt::Key_Return);
    settle();
    EXPECT_EQ(subtask(0).title, QStringLiteral("Pack"));
    EXPECT_TRUE(row(0)->isEditing());
}

TEST_F(SubtaskFlowTest, DeletingAsksFirstAndTheAnswerRemovesTheSubtask) {
    addSubtask(parent, QStringLiteral("Pack"));
    settle();
    EXPECT_FALSE(row(0)->deleteButton()->isShown());
    // The delete button appears on hover, and no real pointer moves in the test, so the enter
    // event is sent to the row by hand.
    QEnterEvent enter(QPointF(100, 10), QPointF(100, 10), QPointF(100, 10));
    QCoreApplication::sendEvent(row(0), &enter);
    EXPECT_TRUE(row(0)->deleteButton()->isShown());
    EXPECT_EQ(row(0)->deleteButton()->accessibleName(), QStringLiteral("删除子任务：Pack"));
    click(row(0)->deleteButton());
    // The click only records the question as the pending action; the subtask is removed when
    // confirmPendingAction is given that same action.
    EXPECT_EQ(controller->state().pending, PendingAction::deleteSubtask(parent, subtask(0).id));
    EXPECT_EQ(item(parent).subtasks.size(), 1);  // nothing goes before the answer

    controller->confirmPendingAction(*controller->state().pending);
    settle();
    EXPECT_TRUE(item(parent).subtasks.isEmpty());
    EXPECT_TRUE(card()->subtaskRows().isEmpty());
}

TEST_F(SubtaskFlowTest, TheContextMenuIsThePanelsOwnWindowAndItsEntryAsksToDelete) {
    addSubtask(parent, QStringLiteral("Pack"));
    settle();
    // Stays false if the menu never shows, so the check at the end fails in that case too.
    bool owned = false;
    // QMenu::exec runs its own event loop, so sending the context menu event below does not return
    // until the menu closes. The timer is therefore started beforehand and fires inside that loop,
    // where it inspects the menu and then closes it by choosing the entry.
    QTimer::singleShot(0, [&] {
        auto* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(shown, nullptr);
        // A click on the entry must not count as a click outside the panel.
        owned = shown->windowHandle() && shown->windowHandle()->transientParent() == row(0)->window()->windowHandle();
        ASSERT_EQ(shown->actions().size(), 1);
        // Chosen with the keyboard, as QMenu::exec reports only entries the menu activated.
        shown->setActiveAction(shown->actions().first());
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(shown, &press);
    });
    const QPoint inside = row(0)->mapToGlobal(QPoint(20, 10));
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(20, 10), inside);
    // Blocks while the menu is open; the timer's lambda has run by the time the checks below are
    // reached.
    QCoreApplication::sendEvent(row(0), &menuEvent);
    EXPECT_TRUE(owned);
    EXPECT_EQ(controller->state().pending, PendingAction::deleteSubtask(parent, subtask(0).id));
}

// The context menu's delete entry reads like the other rows' destructive entries: its
// words and its trash in the style's red, at 4.5:1 on the menu, in Light and in Dark.
TEST_F(SubtaskFlowTest, TheContextMenusDeleteEntryIsRedAndReadsInBothAppearances) {
    addSubtask(parent, QStringLiteral("Pack"));
    settle();
    for (const AppAppearance appearance : {AppAppearance::light, AppAppearance::dark}) {
        SCOPED_TRACE(appearance == AppAppearance::dark ? "dark" : "light");
        StyleSettings::shared().setAppearance(appearance);
        settle();
        // Built without being shown, so no nested event loop is involved. A new menu is made after
        // each switch, so this covers the colours a menu starts with; the next test covers one
        // that is already open.
        const std::unique_ptr<QMenu> menu = row(0)->makeContextMenu();
        ASSERT_NE(menu, nullptr);
        const ColorScheme scheme = appearance == AppAppearance::dark ? ColorScheme::dark : ColorScheme::light;
        // The helper returns a description of what is wrong, and an empty one means the entry
        // passed. Comparing with "" puts that description into the failure output.
        EXPECT_EQ(test::destructiveEntryFault(*menu, menu->actions().first()->text(), VisualStyle::palette(scheme).red), "");
    }
    // The settings are shared by the whole process, so a forced appearance would carry over into
    // later tests.
    StyleSettings::shared().setAppearance(AppAppearance::system);
}

// Switched to Dark and English while it is open, the context menu takes the new ground,
// trash and title at once, and its entry still asks to delete.
TEST_F(SubtaskFlowTest, AnOpenContextMenuFollowsTheAppearanceAndLanguage) {
    addSubtask(parent, QStringLiteral("Pack"));
    // Light is set explicitly so that the later switch to Dark is a real change whatever the
    // system's own appearance is.
    StyleSettings::shared().setAppearance(AppAppearance::light);
    // A scope guard also runs when an ASSERT leaves the test early, so neither Dark nor English
    // stays set for the tests that follow.
    const auto restore = qScopeGuard([] {
        StyleSettings::shared().setAppearance(AppAppearance::system);
        StyleSettings::shared().setEnglish(false);
    });
    settle();
    // Filled while the menu is open and compared once it has closed.
    test::MenuLook before, after;
    const auto open = [&] {
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(20, 10), row(0)->mapToGlobal(QPoint(20, 10)));
        QCoreApplication::sendEvent(row(0), &menuEvent);
    };
    // The first callable opens the menu, the second works on it while it is shown. This is an
    // ASSERT because without a shown menu neither look is filled in, and the comparisons below
    // would mean nothing.
    ASSERT_TRUE(test::withShownMenu(open, [&](QMenu& shown) {
        before = test::lookOf(shown);
        StyleSettings::shared().setAppearance(AppAppearance::dark);
        StyleSettings::shared().setEnglish(true);
        // Delivers the events posted by the two switches before the second look is taken; the menu
        // stays open meanwhile.
        QCoreApplication::processEvents();
        after = test::lookOf(shown);
        // Return chooses the active entry, which both closes the menu and raises the question
        // checked at the end.
        shown.setActiveAction(shown.actions().value(0));
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(&shown, &press);
    }));
    EXPECT_TRUE(test::isGroundOf(before.ground, PanelSurfaceColor::resolved(ColorScheme::light))) << before.ground.name().toStdString();
    EXPECT_TRUE(test::isGroundOf(after.ground, PanelSurfaceColor::resolved(ColorScheme::dark))) << after.ground.name().toStdString();
    EXPECT_EQ(after.titles, QStringList{QStringLiteral("Delete subtask")});
    EXPECT_GE(after.faintestIcon, 3.0);
    EXPECT_EQ(controller->state().pending, PendingAction::deleteSubtask(parent, subtask(0).id));
}

// The delete glyph the pointer brings up on a subtask stands out at 3:1 from the row, in
// Light and in Dark.
TEST_F(SubtaskFlowTest, TheDeleteGlyphStandsOutInBothAppearances) {
    addSubtask(parent, QStringLiteral("Pack"));
    const auto restore = qScopeGuard([] { StyleSettings::shared().setAppearance(AppAppearance::system); });
    for (const AppAppearance appearance : {AppAppearance::light, AppAppearance::dark}) {
        SCOPED_TRACE(appearance == AppAppearance::dark ? "dark" : "light");
        StyleSettings::shared().setAppearance(appearance);
        settle();
        // Sent again in each pass, after the appearance has settled, so the glyph is showing when
        // the window is grabbed.
        QEnterEvent enter(QPointF(100, 10), QPointF(100, 10), QPointF(100, 10));
        QCoreApplication::sendEvent(row(0), &enter);
        TodoSubtaskDeleteButton* button = row(0)->deleteButton();
        ASSERT_TRUE(button->isShown());
        QWidget& window = *button->window();
        // The whole window is grabbed, not the button alone, so the glyph is judged against the
        // row that is really behind it.
        const std::vector<test::ShownGlyph> glyphs = test::shownGlyphs(window.grab().toImage(), window, *button);
        // Exactly one glyph must be found first: an empty list would leave the contrast check with
        // nothing to judge.
        ASSERT_EQ(glyphs.size(), 1u);
        EXPECT_EQ(test::faintGlyphs(glyphs), "");
    }
}

TEST_F(SubtaskFlowTest, SortModeAndOpenDraftsDisableTheRowsControls) {
    addSubtask(parent, QStringLiteral("Pack"));
    settle();
    controller->startSorting();
    settle();
    EXPECT_TRUE(row(0)->grip()->isVisible());
    EXPECT_FALSE(row(0)->circle()->isVisible());
    EXPECT_TRUE(row(0)->contextMenuEntries().isEmpty());
    // Outside sort mode this click opens the rename editor; here it must leave the state without a
    // draft.
    click(row(0)->title());
    settle();
    EXPECT_FALSE(controller->state().draft.has_value());
    EXPECT_FALSE(card()->addSubtaskButton()->isEnabled());
    controller->endSorting();
    settle();

    // The entry is back once sorting ends, which shows that sort mode was what emptied the list
    // above.
    EXPECT_EQ(row(0)->contextMenuEntries(), QStringList{QStringLiteral("删除子任务")});
    // This draft is for a new to-do, not for the subtask, and it still disables the row's delete
    // button and empties its menu.
    controller->beginDraft(Draft::task(), QString(), std::nullopt);
    settle();
    EXPECT_FALSE(row(0)->deleteButton()->isEnabled());
    EXPECT_TRUE(row(0)->contextMenuEntries().isEmpty());
}

}  // namespace
