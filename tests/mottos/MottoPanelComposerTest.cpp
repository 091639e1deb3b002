// Writing and editing mottos in the panel: the inline composer in the list, its size,
// messages and save button, a save click during an input-method composition, and the
// focused composer of the first motto.
#include <QDir>
#include <QFile>
#include <QLabel>

#include "motto-panel/MottoComposerButton.h"
#include "motto-panel/MottoEmptyPage.h"
#include "motto-panel/MottoFocusedComposer.h"
#include "motto-panel/MottoInlineComposer.h"
#include "motto-panel/MottoItemMenu.h"
#include "motto-panel/MottoTextEditor.h"
#include "platform/input/FakeInputMethod.h"
#include "tests/mottos/MottoPanelFixture.h"
#include "ui-kit/controls/InputValidationMessage.h"
#include "mottos/style/MottoVisualStyle.h"
#include "ui-kit/controls/PanelSortGrip.h"

using namespace quillon;
using namespace quillon::test;

namespace {

// Adds the steps these tests share: opening a new draft through the list's add control, and
// reading the composer's message. The tests then act through the widgets and check both the
// widgets and the store.
class MottoPanelComposerTest : public MottoPanelFixture {
protected:
    // The list must already show an add control, so the panel has to be open with at least one
    // motto and no draft. The reference is for use while the draft is open; once it is saved, the
    // list has no composer.
    MottoInlineComposer& openNewDraft() {
        QWidget* add = list().addButton();
        EXPECT_NE(add, nullptr);
        click(add);
        EXPECT_NE(list().composer(), nullptr);
        return *list().composer();
    }
    // A missing message widget and an empty message both give an empty string, so tests can ask
    // isEmpty() without caring which it is.
    static QString message(MottoInlineComposer& composer) {
        return composer.message() ? composer.message()->message() : QString();
    }
};

TEST_F(MottoPanelComposerTest, ANewDraftOpensEmptyAtTheEndOfItsRegion) {
    open(threeShown());
    MottoInlineComposer& composer = openNewDraft();
    EXPECT_EQ(composer.objectName(), QStringLiteral("draft"));
    EXPECT_EQ(store->draftRegion(), MottoRegion::displayed);
    EXPECT_FALSE(composer.grip()->isVisibleTo(&composer));  // its place is kept, unseen
    EXPECT_EQ(composer.editor()->height(), 30);
    EXPECT_EQ(composer.editor()->pos(), QPoint(53, 10));  // 12 down, 2 up
    EXPECT_TRUE(composer.editor()->showsPlaceholder());
    EXPECT_FALSE(composer.saveButton()->isEnabled());
    EXPECT_EQ(list().addButton(), nullptr);  // no add control while a new motto is written
    EXPECT_TRUE(composer.editor()->hasFocus());

    // Return on an empty draft explains itself instead of saving, and the draft stays open for the
    // typing that follows.
    key(composer.editor(), Qt::Key_Return);
    EXPECT_EQ(message(composer), QStringLiteral("请输入座右铭"));
    EXPECT_TRUE(store->draft());

    type(composer.editor(), QStringLiteral("先完成"));
    EXPECT_TRUE(message(composer).isEmpty());
    EXPECT_TRUE(composer.saveButton()->isEnabled());
    key(composer.editor(), Qt::Key_Return);
    EXPECT_EQ(listed(), (std::vector<std::string>{"A", "B", "C", "先完成"}));
    EXPECT_EQ(list().composer(), nullptr);
}

TEST_F(MottoPanelComposerTest, NewMottosGoToTheHiddenRegionWhenTheMenuBarDoesNotTakeThem) {
    MottoSnapshot snapshot = threeShown();
    snapshot.showNewMottosInMenuBar = false;
    open(snapshot);
    // The add control moves with the setting: it stands in the region that would take the new
    // motto.
    EXPECT_EQ(list().addButton()->objectName(), QStringLiteral("motto-add-hidden"));
    MottoInlineComposer& composer = openNewDraft();
    EXPECT_EQ(composer.editor()->pos(), QPoint(53, 10));  // hidden rows are not shifted
    type(composer.editor(), QStringLiteral("藏起来"));
    click(composer.saveButton());
    EXPECT_EQ(listed(MottoRegion::hidden), std::vector<std::string>{"藏起来"});
}

TEST_F(MottoPanelComposerTest, TheAddControlIsDisabledWhileAMottoIsEdited) {
    open(threeShown());
    ASSERT_TRUE(list().addButton()->isEnabled());
    // A click on a row's text opens that motto for editing. Unlike with a new draft, the add
    // control stays in the list but is disabled.
    click(row(1)->textColumn());
    ASSERT_NE(list().addButton(), nullptr);
    EXPECT_FALSE(list().addButton()->isEnabled());
    // A click on the disabled control must not replace the edit in progress with a new draft.
    click(list().addButton());
    EXPECT_EQ(store->editingID(), mottoID(1));
}

TEST_F(MottoPanelComposerTest, TooLongDraftsStayWithTheirMessageAndSaveTurnsOff) {
    open(threeShown());
    MottoInlineComposer& composer = openNewDraft();
    // 29 characters and two spaces: too long as typed, although it would be stored trimmed.
    type(composer.editor(), QString(29, u'字') + QStringLiteral("  "));
    // 29 characters and two spaces make 31, one over the limit of 30.
    EXPECT_EQ(message(composer), QStringLiteral("最多 30 个字符，请缩短内容"));
    EXPECT_FALSE(composer.saveButton()->isEnabled());
    EXPECT_EQ(composer.saveButton()->glyphColor(), mottoColor(MottoVisualStyle::disabled(), &composer));
    // One space less gives 29 + 1 = 30, which is just allowed, so the message goes and saving is
    // possible again although a trailing space remains.
    key(composer.editor(), Qt::Key_Backspace);
    EXPECT_TRUE(message(composer).isEmpty());
    EXPECT_TRUE(composer.saveButton()->isEnabled());
}

TEST_F(MottoPanelComposerTest, TheEditorGrowsWithTheDraftsLines) {
    open(snapshotOf({motto(1, "A"), motto(2, "B", MottoRegion::hidden)}));
    const QString threeLines = QStringLiteral("一\n二\n三");
    click(row(1)->textColumn());
    store->updateDraft(threeLines);
    settle();
    // Three lines at 30 each, the same line height that gives an empty new draft its 30.
    EXPECT_EQ(list().composer()->editor()->height(), 90);
    store->updateDraft(QStringLiteral("一\n二\n"));  // the empty last line counts
    settle();
    EXPECT_EQ(list().composer()->editor()->height(), 90);
    // The first edit is closed before the hidden row is clicked, so the composer measured next
    // belongs to motto 2.
    store->cancelDraft();
    settle();
    click(row(2)->textColumn());
    store->updateDraft(threeLines);
    settle();
    // The same three lines take 24 each in the hidden region, 72 in all.
    EXPECT_EQ(list().composer()->editor()->height(), 72);
    // The editor starts 10 below the composer's top, and at least 8 must remain under it, so the
    // composer has to grow along with the text.
    EXPECT_GE(list().composer()->height(), 10 + 72 + 8);
}

TEST_F(MottoPanelComposerTest, ASaveClickCommitsThePendingCandidateFirst) {
    open(threeShown());
    MottoInlineComposer& composer = openNewDraft();
    FakeInputMethod inputMethod;
    composer.editor()->setInputMethod(&inputMethod);
    // The composition shows the typed letters as pending text, with the candidate that a commit
    // would put in their place.
    inputMethod.compose(composer.editor(), QStringLiteral("wancheng"), QStringLiteral("完成"));
    settle();
    EXPECT_EQ(store->compositionText(), std::optional<QString>(QStringLiteral("wancheng")));
    EXPECT_TRUE(composer.saveButton()->isEnabled());  // the whole text counts while composing
    clickThroughWindow(composer.saveButton());
    // The save has to ask the input method to commit, exactly once, before it reads the text.
    // Without that the letters "wancheng" would be stored or lost instead of the candidate.
    EXPECT_EQ(inputMethod.commitRequests(), 1);
    EXPECT_EQ(listed().back(), "完成");
    EXPECT_FALSE(store->draft());
}

TEST_F(MottoPanelComposerTest, AFailedSaveShowsItsReasonUnderTheComposerAndKeepsTheDraft) {
    open(threeShown());
    click(row(2)->textColumn());
    // The file cannot be replaced any more: a folder stands in its place.
    QFile::remove(path);
    ASSERT_TRUE(QDir().mkpath(path));
    // The pointer is kept to check after the failed save that this very composer is still in the
    // list. One made anew could show the same text but would lose the editor's own state.
    MottoInlineComposer* composer = list().composer();
    ASSERT_NE(composer, nullptr);
    // Typing goes on after the existing text "B", which gives the "Bx" expected below.
    type(composer->editor(), QStringLiteral("x"));
    key(composer->editor(), Qt::Key_Return);
    EXPECT_TRUE(store->draft());
    ASSERT_TRUE(store->error());
    ASSERT_EQ(list().composer(), composer);  // the same editor, text kept
    EXPECT_EQ(composer->editor()->toPlainText(), QStringLiteral("Bx"));
    ASSERT_NE(composer->message(), nullptr);
    EXPECT_EQ(composer->message()->message(), *store->error());
    EXPECT_EQ(list().errorLine(), nullptr);  // the list's error line waits for the draft to close

    click(composer->cancelButton());
    EXPECT_EQ(list().errorLine(), nullptr);  // cancelling clears the error
    // The folder still stands at the path, so this move cannot be saved either. No draft is open
    // now, so the reason appears in the list's error line.
    row(1)->menu()->perform(MottoMenuCommand::move);  // fails the same way
    settle();
    ASSERT_NE(list().errorLine(), nullptr);
    EXPECT_EQ(list().errorLine()->accessibleName(), QStringLiteral("未保存：") + *store->error());
    // The failed move leaves no trace: B was not saved as "Bx" and A is still in the displayed
    // region.
    EXPECT_EQ(listed(), (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(MottoPanelComposerTest, TheFirstMottoIsWrittenInTheFocusedComposer) {
    // Only a snapshot without mottos shows the empty page, whose add button leads to the focused
    // composer rather than the inline one.
    open(MottoSnapshot::initial());
    ASSERT_NE(view->emptyPage(), nullptr);
    click(view->emptyPage()->addButton());
    MottoFocusedComposer* composer = view->focusedComposer();
    ASSERT_NE(composer, nullptr);
    EXPECT_EQ(composer->title()->text(), QStringLiteral("添加座右铭"));
    EXPECT_EQ(composer->counter()->text(), QStringLiteral("0/30"));
    EXPECT_EQ(composer->counter()->accessibleName(), QStringLiteral("已输入 0 个字符，最多 30 个字符"));
    EXPECT_EQ(composer->hint()->text(), QStringLiteral("回车保存 · Esc 取消"));
    EXPECT_EQ(composer->editor()->size(), QSize(252, 60));
    // The message takes its height before there is anything to say, so a later message does not
    // shift the layout.
    EXPECT_EQ(composer->message()->height(), 30);
    EXPECT_FALSE(composer->saveButton()->isEnabled());
    EXPECT_EQ(composer->saveButton()->size(), QSize(32, 32));

    type(composer->editor(), QStringLiteral("先完成"));
    EXPECT_EQ(composer->counter()->text(), QStringLiteral("3/30"));
    const QRect messageFrame = composer->message()->geometry();
    // 3 characters and 28 more make 31, one over the limit.
    type(composer->editor(), QString(28, u'字'));
    EXPECT_EQ(composer->message()->message(), QStringLiteral("最多 30 个字符，请缩短内容"));
    EXPECT_EQ(composer->message()->geometry(), messageFrame);  // the line was reserved

    // Nothing was saved, so cancelling leads back to the empty page.
    click(composer->cancelButton());
    EXPECT_NE(view->emptyPage(), nullptr);
    EXPECT_FALSE(store->draft());
}

}  // namespace
