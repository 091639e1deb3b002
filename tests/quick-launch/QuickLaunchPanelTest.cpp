/*
 * Exercises the quick-launch panel through its controller, tiles and store, and checks what a
 * mouse user, a keyboard user and a screen reader would meet. A test usually builds the panel,
 * adds sites through the fixture, acts on the controller or on a tile, and calls settle() before
 * it reads the tiles, heights or toast. A change to a shortcut can replace its tile widget, so
 * tiles are looked up again after such changes. Time, the pointer's place, the room in the menu
 * bar and the outcome of opening an address are set through fixture members, so toasts expire and
 * tooltips appear by time.advance() and not by waiting.
 */
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "PanelFixture.h"
#include "tests/support/AccessibleFileList.h"
#include "tests/support/TabWalk.h"
#include "tests/support/TempFolders.h"
#include "ui-kit/files/FileListLocale.h"
#include "quick-launch/menubar/ShortcutTooltipMonitor.h"
#include "quick-launch/panel/QuickLaunchTileFace.h"
#include "ui-kit/controls/ItemMoreButton.h"
#include "ui-kit/panel/PanelHost.h"
#include "ui-kit/panel/PanelMenuStyle.h"
#include "ui-kit/toast/PanelToastButton.h"
#include "ui-kit/toast/PanelToastLabel.h"
#include "ui-kit/style/StyleSettings.h"
#include "ui-kit/style/VisualStyle.h"
#include "tests/support/ShownContrast.h"
#include "tests/support/ShownMenu.h"
#include "tests/support/StrayWindows.h"

#include <functional>

namespace quillon::test {
namespace {

using Picture = QuickLaunchActionButton::Picture;

class QuickLaunchPanelTest : public PanelFixture {};

TEST_F(QuickLaunchPanelTest, EmptyPanelThenTilesInTheirCells) {
    build();
    // heights collects the heights the panel asks for, and the latest is at the back. The empty
    // panel asks for 280; one row of tiles raises this to 356.
    EXPECT_EQ(heights.back(), 280);
    ASSERT_NE(button(QStringLiteral("添加快捷项")), nullptr);
    EXPECT_EQ(button(QStringLiteral("添加快捷项"))->geometry(), QRect(148, 218, 180, 30));
    EXPECT_EQ(button(QStringLiteral("设置"))->geometry(), QRect(355, 16, 28, 30));
    button(QStringLiteral("设置"))->click();
    EXPECT_EQ(settingsOpened, 1);

    addSite(QStringLiteral("https://example.com"));
    addSite(QStringLiteral("https://github.com"));
    EXPECT_EQ(heights.back(), 356);
    // With tiles present the add button moves directly under their row: the tiles start at y 224
    // and are 90 high, and 224 + 90 = 314.
    EXPECT_EQ(button(QStringLiteral("添加快捷项"))->geometry(), QRect(22, 314, 180, 30));
    ASSERT_EQ(controller().tiles().size(), 2u);
    // Columns stand 90 apart (22, then 112) while a tile is 99 wide, so neighbours overlap by 9
    // points. The hot region test further down settles which tile answers in that strip.
    EXPECT_EQ(tileNamed(QStringLiteral("example.com"))->geometry(), QRect(22, 224, 99, 90));
    EXPECT_EQ(tileNamed(QStringLiteral("GitHub.com"))->geometry(), QRect(112, 224, 99, 90));
    // Both sites were added to the panel-only section, so nothing is pinned yet and the hint is
    // due. It goes away with the first pinned shortcut.
    EXPECT_TRUE(controller().showsPinHint());
}

TEST_F(QuickLaunchPanelTest, UnchangedTilesAreReusedChangedOnesReplaced) {
    build();
    const QUuid a = addSite(QStringLiteral("https://a.example"));
    const QUuid b = addSite(QStringLiteral("https://b.example"));
    // The pointers are kept for comparing identity. After settle() the widget of the renamed
    // shortcut may be gone, so tileB must be compared and not dereferenced.
    QuickLaunchTile* tileA = controller().tile(a);
    QuickLaunchTile* tileB = controller().tile(b);
    ASSERT_TRUE(store->rename(b, QStringLiteral("Bee")));
    settle();
    EXPECT_EQ(controller().tile(a), tileA);
    EXPECT_NE(controller().tile(b), tileB);
    EXPECT_EQ(controller().tile(b)->item().name, QStringLiteral("Bee"));
}

TEST_F(QuickLaunchPanelTest, ClickOnIconLaunchesOnCaptionRenamesAndMixedDoesNothing) {
    build();
    addSite(QStringLiteral("https://example.com"));
    QuickLaunchTile* tile = tileNamed(QStringLiteral("example.com"));
    // Points are in the tile's own coordinates, and (45, 28) lies on the icon. The pointer then
    // moves 2 across and 2 down, about 2.8 points in all, which stays under the limit where a
    // press becomes a drag.
    tile->press({45, 28});
    tile->release({47, 30});  // moved less than 5 points: still a click
    EXPECT_EQ(opened, (std::vector<QString>{QStringLiteral("https://example.com")}));
    EXPECT_EQ(launches, 1);

    // Looked up again and not reused, because a change in the store can put a new widget in the
    // tile's place.
    tile = tileNamed(QStringLiteral("example.com"));
    tile->press({45, 28});
    // Press and release must land on the same part for a click to count. Here y 28 is the icon and
    // y 60 the caption, so the pair neither launches nor renames. The next pair ends at y 120,
    // below the tile's height of 90.
    tile->release({45, 60});  // icon to caption
    tile->press({45, 60});
    tile->release({45, 120});  // released outside the tile
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_FALSE(controller().renamingID());

    // Both ends lie on the caption, so this pair starts a rename. The store is told about the
    // unfinished edit through hasDraft.
    tile->press({45, 60});
    tile->release({46, 62});
    EXPECT_TRUE(controller().renamingID());
    EXPECT_TRUE(store->hasDraft);
    // While renaming, a press on a tile does nothing.
    tile = tileNamed(QStringLiteral("example.com"));
    tile->press({45, 28});
    tile->release({45, 28});
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(QuickLaunchPanelTest, FailedLaunchOffersToChangeTheAddress) {
    build();
    const QUuid id = addSite(QStringLiteral("https://example.com"));
    // Makes the fixture's opener report failure. The launches counter stays at 0 below, so it
    // counts successful launches and not attempts.
    openSucceeds = false;
    controller().launch(*store->state().find(id));
    settle();
    ASSERT_NE(controller().toast(), nullptr);
    EXPECT_TRUE(controller().toast()->markWarning());
    EXPECT_EQ(controller().toast()->actionButton()->text(), QStringLiteral("更改网址…"));
    EXPECT_EQ(launches, 0);
    // Does what the toast's button offers. For a website that is opening the web editor on the
    // failed shortcut, with its present address filled in so that it can be corrected.
    controller().recover();
    EXPECT_TRUE(controller().webEditing());
    EXPECT_EQ(controller().editingID(), id);
    EXPECT_EQ(controller().urlField()->toPlainText(), QStringLiteral("https://example.com"));
    EXPECT_TRUE(controller().websiteNameField()->text().isEmpty());  // the automatic name is not shown
}

TEST_F(QuickLaunchPanelTest, WebEditorValidatesOnlyAfterASaveAttempt) {
    build();
    // Without an identifier the editor opens for a new website; with one, as after recover(), it
    // edits that shortcut.
    controller().beginWeb(std::nullopt);
    settle();
    EXPECT_EQ(heights.back(), 316);
    QuickLaunchActionButton* save = controller().saveButton();
    ASSERT_NE(save, nullptr);
    // An untouched empty field is not yet a mistake: saving is not possible, but no message blames
    // the user before the first attempt.
    EXPECT_FALSE(save->isEnabled());
    EXPECT_TRUE(controller().validationLabel()->isHidden());

    const std::pair<QString, QString> cases[] = {
        {QString(), QStringLiteral("请输入网页地址")},
        {QStringLiteral("two words"), QStringLiteral("网址中不能包含空格")},
        // Any white space inside counts: what an input method types in full-width mode,
        // a tab, line breaks of every kind.
        {QStringLiteral("example.com\u3000abc"), QStringLiteral("网址中不能包含空格")},
        {QStringLiteral("example.com\tabc"), QStringLiteral("网址中不能包含空格")},
        {QStringLiteral("example.com\nabc"), QStringLiteral("网址中不能包含空格")},
        {QStringLiteral("example.com\u2028abc"), QStringLiteral("网址中不能包含空格")},
        {QStringLiteral("example.com\u00a0abc"), QStringLiteral("网址中不能包含空格")},
        {QStringLiteral("\u3000\u2028\t"), QStringLiteral("请输入网页地址")},
        {QStringLiteral("http://"), QStringLiteral("请输入有效的网页地址")},
    };
    // Collects what would be spoken, so that the test can count announcements separately from the
    // text on the label.
    std::vector<QString> announced;
    controller().validationAnnouncement = [&](const QString& text) { announced.push_back(text); };
    for (const auto& [text, message] : cases) {
        // New text must clear the error of the round before. Without the check that follows, a
        // stale message could pass for the result of this round's save, since several neighbouring
        // cases share one message.
        controller().urlField()->setPlainText(text);
        EXPECT_FALSE(controller().validationError()) << text.toStdString();
        // Called directly and not through the button, which is disabled for an empty address; this
        // way the empty case gets its message too.
        controller().saveWeb();
        EXPECT_EQ(controller().validationError(), message);
        EXPECT_FALSE(controller().validationLabel()->isHidden());
        EXPECT_EQ(controller().validationLabel()->text(), message);
        // A screen reader reads the message itself, not the line's identifier.
        QAccessibleInterface* line = QAccessible::queryAccessibleInterface(controller().validationLabel());
        EXPECT_EQ(line->role(), QAccessible::StaticText);
        EXPECT_EQ(line->text(QAccessible::Name), message);
    }
    // One announcement per failed attempt, repeats included: nine cases give nine entries,
    // although the six with inner white space share one message.
    EXPECT_EQ(announced.size(), std::size(cases));
    // A host and path without a scheme are enough. Valid text hides the old message at once and
    // enables saving, before any new attempt.
    controller().urlField()->setPlainText(QStringLiteral("example.org/x"));
    EXPECT_TRUE(controller().validationLabel()->isHidden());
    EXPECT_TRUE(controller().saveButton()->isEnabled());
    controller().websiteNameField()->setText(QStringLiteral("Example"));
    controller().saveWeb();
    settle();
    EXPECT_FALSE(controller().webEditing());
    EXPECT_FALSE(store->hasDraft);
    ASSERT_EQ(store->state().lower.size(), 1u);
    EXPECT_EQ(store->state().lower[0].name, QStringLiteral("Example"));
}

TEST_F(QuickLaunchPanelTest, EscapeEndsTheInnermostActivityFirst) {
    build();
    const QUuid id = addSite(QStringLiteral("https://example.com"));
    // The test walks from the innermost activity outwards. A rename, the web editor and an error
    // toast each use up one cancel(), and the one after that closes the panel.
    controller().beginRename(*store->state().find(id));
    controller().nameField()->setText(QStringLiteral("Changed"));
    // The field already holds new text, so this shows that cancelling drops it and does not commit
    // it: the store keeps the automatic name.
    controller().cancel();
    settle();
    EXPECT_FALSE(controller().renamingID());
    EXPECT_EQ(store->state().find(id)->name, QStringLiteral("example.com"));

    controller().beginWeb(std::nullopt);
    controller().urlField()->setPlainText(QStringLiteral("other.example"));
    controller().cancel();
    settle();
    EXPECT_FALSE(controller().webEditing());
    EXPECT_EQ(store->state().lower.size(), 1u);

    ASSERT_FALSE(store->rename(id, QStringLiteral("   ")));  // publishes an error
    settle();
    ASSERT_NE(controller().toast(), nullptr);
    // With no edit open, the toast is the next thing to end. The panel must survive this call,
    // hence closes is still 0; the next cancel() finds nothing left to end and raises it to 1.
    controller().cancel();
    settle();
    EXPECT_FALSE(store->error());
    EXPECT_EQ(closes, 0);
    controller().cancel();
    EXPECT_EQ(closes, 1);
}

TEST_F(QuickLaunchPanelTest, RenameSavesOnCommitAndStaysOpenOnAnEmptyName) {
    build();
    const QUuid id = addSite(QStringLiteral("https://example.com"));
    controller().beginRename(*store->state().find(id));
    settle();
    // The field lies over the caption of the tile at (22, 224): 3 points in from the left and 54
    // down give (25, 278).
    EXPECT_EQ(controller().nameField()->geometry(), QRect(25, 278, 84, 24));
    EXPECT_EQ(heights.back(), 356);
    controller().nameField()->setText(QString());
    // A refused name leaves the rename open, so the user can correct it in place. The result tells
    // the caller whether the edit has ended.
    EXPECT_FALSE(controller().commitRename());
    settle();
    EXPECT_TRUE(controller().renamingID());
    EXPECT_EQ(heights.back(), 356 + 12);  // room for the error toast
    controller().nameField()->setText(QStringLiteral("Mine"));
    EXPECT_TRUE(controller().commitRename());
    settle();
    EXPECT_FALSE(controller().renamingID());
    EXPECT_EQ(store->state().find(id)->name, QStringLiteral("Mine"));
}

TEST_F(QuickLaunchPanelTest, ErrorToastKeepsItsLifetimeForTheSameErrorAndExpiresAfterThreeSeconds) {
    build();
    const QUuid id = addSite(QStringLiteral("https://example.com"));
    ASSERT_FALSE(store->rename(id, QString()));
    settle();
    PanelToastView* first = controller().toast();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->actionButton()->isHidden());  // nothing to repair but the name
    // Two of the three seconds pass, then the same error is published again. The toast must stay
    // the same object with its old deadline: 2 + 1.1 = 3.1 seconds is past it, whereas a restarted
    // toast would last until 5.
    time.advance(2);
    ASSERT_FALSE(store->rename(id, QString()));
    settle();
    EXPECT_EQ(controller().toast(), first);
    time.advance(1.1);
    settle();
    EXPECT_EQ(controller().toast(), nullptr);
    // Expiry clears the error in the store as well as the view; an error left there could bring
    // the toast back at the next synchronization.
    EXPECT_FALSE(store->error());
}

TEST_F(QuickLaunchPanelTest, HoverHoldsTheToast) {
    build();
    const QUuid id = addSite(QStringLiteral("https://example.com"));
    ASSERT_FALSE(store->rename(id, QString()));
    settle();
    PanelToastView* toast = controller().toast();
    // Holds the toast as a resting pointer would. Ten seconds are far beyond its three, so its
    // survival shows that the countdown stands still meanwhile.
    controller().pauseToast(toast, true, std::nullopt);
    time.advance(10);
    EXPECT_EQ(controller().toast(), toast);
    controller().pauseToast(toast, false, std::nullopt);
    // Nothing had elapsed before the hold, so three full seconds remain at the release: 2.9 is
    // still inside them, and another 0.2 makes 3.1, past the end.
    time.advance(2.9);
    EXPECT_EQ(controller().toast(), toast);
    time.advance(0.2);
    settle();
    EXPECT_EQ(controller().toast(), nullptr);
}

TEST_F(QuickLaunchPanelTest, RemovalOffersUndoAndAnErrorReplacesIt) {
    build();
    const QUuid id = addSite(QStringLiteral("https://example.com"));
    settle();
    // Starts watching after the panel is up, so that the panel's own windows are not counted. It
    // has to live until the last check of the test, to cover both the undo toast and the error
    // toast.
    StrayWindows strays;
    // Runs the command straight from its identifier, with no menu opened; the second argument
    // names the shortcut it applies to.
    controller().performMenu(QuickLaunchViewController::kRemove, id);
    settle();
    PanelToastView* undo = controller().toast();
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(undo->accessibilityText().contains(QStringLiteral("已移除「example.com」")), true);
    EXPECT_EQ(undo->actionButton()->text(), QStringLiteral("撤销"));
    EXPECT_EQ(undo->actionButton()->accessibleName(), QStringLiteral("撤销移除"));
    // The store holds no error here. Bringing the error toast up to date must then leave a toast
    // of another kind alone, or the chance to undo would vanish at the next refresh.
    controller().synchronizeErrorToast();
    EXPECT_EQ(controller().toast(), undo);
    // Undo restores the shortcut under its old identifier, which is why find(id) succeeds again,
    // and takes the toast away with it.
    undo->actionButton()->click();
    settle();
    EXPECT_TRUE(store->state().find(id));
    EXPECT_EQ(controller().toast(), nullptr);

    controller().performMenu(QuickLaunchViewController::kRemove, id);
    settle();
    undo = controller().toast();
    // The failure comes from a different shortcut, so the change of toast shows that a new error
    // outranks a pending undo whatever item it concerns.
    const QUuid other = addSite(QStringLiteral("https://other.example"));
    ASSERT_FALSE(store->rename(other, QString()));
    settle();
    ASSERT_NE(controller().toast(), nullptr);
    EXPECT_NE(controller().toast(), undo);
    EXPECT_TRUE(controller().toast()->markWarning());
    // A window flashing up would take the keyboard from the panel and close it.
    EXPECT_TRUE(strays.shown().isEmpty()) << "the toasts showed windows of their own: " << strays.describe().toStdString();
}

TEST_F(QuickLaunchPanelTest, PinningIsRefusedWhenTheMenuBarIsFull) {
    build();
    const QUuid a = addSite(QStringLiteral("https://a.example"));
    const QUuid b = addSite(QStringLiteral("https://b.example"));
    // Toggling moves the shortcut between two lists in the store: upper holds the pinned ones,
    // lower those that appear in the panel alone.
    controller().performMenu(QuickLaunchViewController::kTogglePin, a);
    settle();
    EXPECT_EQ(store->state().upper.size(), 1u);
    EXPECT_FALSE(controller().showsPinHint());
    // From here on the menu bar reports no room. Pinning b must leave the upper list at one entry,
    // while the controller remembers b in capacityID() as the subject of the message.
    roomInMenuBar = false;
    controller().performMenu(QuickLaunchViewController::kTogglePin, b);
    settle();
    EXPECT_EQ(store->state().upper.size(), 1u);
    EXPECT_EQ(controller().capacityID(), b);
    ASSERT_NE(controller().toast(), nullptr);
    EXPECT_EQ(controller().errorToastMessage(), QStringLiteral("菜单栏空间不足，仍可在面板中打开"));
    // This refusal is state of the controller, so dismissing has to clear capacityID() together
    // with the toast.
    controller().dismissError();
    settle();
    EXPECT_FALSE(controller().capacityID());
    EXPECT_EQ(controller().toast(), nullptr);
    // Unpinning puts the shortcut at the end of the panel-only section.
    controller().performMenu(QuickLaunchViewController::kTogglePin, a);
    settle();
    EXPECT_EQ(store->state().lower.back().id, a);
}

TEST_F(QuickLaunchPanelTest, DropTargetsAndGrowthDuringADrag) {
    build();
    std::vector<QUuid> pinned;
    // Four pinned shortcuts fill the first row exactly. The dragged one would be the fifth, which
    // forces a second row and so makes the panel grow.
    for (int i = 0; i < 4; ++i) {
        pinned.push_back(addSite(QStringLiteral("https://p%1.example").arg(i)));
        ASSERT_TRUE(store->move(pinned.back(), true));
    }
    const QUuid loose = addSite(QStringLiteral("https://loose.example"));
    settle();
    auto& c = controller();
    // Two points a tenth apart pin down the border between the sections: from y 184.5 on a drop
    // goes to the lower list, just above it to the pinned one.
    EXPECT_EQ(c.dropTarget({50, 184.5}, loose), (QuickLaunchViewController::DropTarget{false, 0}));
    EXPECT_EQ(c.dropTarget({50, 184.4}, loose), (QuickLaunchViewController::DropTarget{true, 0}));
    // Points beside the columns still give a usable index: the far left maps to the first column,
    // the far right to index 3, the last of the row, and not to one past it.
    EXPECT_EQ(c.dropTarget({10, 100}, loose).index, 0);
    EXPECT_EQ(c.dropTarget({390, 100}, loose).index, 3);
    EXPECT_EQ(c.dropTarget({50, 300}, loose).index, 0);  // the lower list without the dragged one is empty

    const QRectF cell = c.layout().tile(false, 0);
    // The drag is given the item, the point where it was grabbed and the frame of its cell. The
    // grab point lies 45 right and 28 down from the cell's corner, the middle of the icon.
    c.beginDrag(*store->state().find(loose), cell.topLeft() + QPointF(45, 28), cell);
    c.updateDrag({200, 150});
    // While the pointer is over the pinned section the layout counts the dragged shortcut there: 4
    // + 1 = 5, enough for a second row.
    EXPECT_EQ(c.displayLayout().upperCount, 5);
    EXPECT_EQ(heights.back(), 454 - 98 + 98);  // two pinned rows; the empty lower row stays reserved
    c.updateDrag({200, 260});
    EXPECT_EQ(c.displayLayout().upperCount, 5);  // never shrinks during the drag
    c.updateDrag({200, 150});
    // The target is worked out from the live drag point, so it has to be read, and the move made,
    // before endDrag() closes the drag.
    const auto target = c.dropTarget(*c.dragPoint(), loose);
    EXPECT_TRUE(target.upper);
    c.move(loose, target.upper, target.index);
    c.endDrag();
    settle();
    EXPECT_EQ(store->state().upper.size(), 5u);
    // x 200 falls in the second column, which runs from 112 to 202, so the shortcut is inserted at
    // index 1 and not appended.
    EXPECT_EQ(store->state().upper[1].id, loose);  // second column
    EXPECT_EQ(heights.back(), 454);
}

TEST_F(QuickLaunchPanelTest, DraggingATileThroughItsPressMovesIt) {
    build();
    const QUuid a = addSite(QStringLiteral("https://a.example"));
    const QUuid b = addSite(QStringLiteral("https://b.example"));
    QuickLaunchTile* tile = controller().tile(b);
    tile->press({45, 28});
    // Points stay relative to the tile's own corner even when they leave it, so negative values
    // are normal: 45 - 90 = -45 is one column to the left.
    tile->dragTo({45 - 90, 28 - 5});  // one column left, same row
    EXPECT_EQ(controller().dragID(), b);
    ASSERT_TRUE(controller().dragPreviewFrame());
    // The preview moves by the same distance as the pointer. Tile b starts at (112, 224), and 90
    // left and 5 up give (22, 219).
    EXPECT_EQ(controller().dragPreviewFrame()->topLeft(), QPointF(22, 219));
    tile->release({45 - 90, 28 - 5});
    settle();
    EXPECT_FALSE(controller().dragID());
    EXPECT_EQ(store->state().lower[0].id, b);
    EXPECT_EQ(store->state().lower[1].id, a);
    // A press that has turned into a drag must not count as a click on the icon when it is
    // released.
    EXPECT_TRUE(opened.empty());

    // Escape during a drag moves nothing.
    tile = controller().tile(a);
    // After the move a stands in the second column, so the same drag to the left would swap the
    // two again if it were not cancelled.
    tile->press({45, 28});
    tile->dragTo({45 - 90, 28});
    tile->cancelPress();
    settle();
    EXPECT_EQ(store->state().lower[1].id, a);
    EXPECT_FALSE(controller().dragID());
}

TEST_F(QuickLaunchPanelTest, FocusCycleFollowsReadingOrder) {
    build();
    addSite(QStringLiteral("https://a.example"));
    addSite(QStringLiteral("https://b.example"));
    panel.view->show();
    // Focus checks need an active window: without one QApplication::focusWidget() is null,
    // whatever the controller has chosen.
    QApplication::setActiveWindow(panel.view);
    controller().focusForPresentation();  // as the panel opens: the keyboard on the panel, before its controls
    const auto cycle = controller().focusCycle();
    QuickLaunchTile* first = tileNamed(QStringLiteral("a.example"));
    QuickLaunchTile* second = tileNamed(QStringLiteral("b.example"));
    const std::vector<QWidget*> expected{(QWidget*)button(QStringLiteral("设置")), first, (QWidget*)first->more(), (QWidget*)first->renameButton(),
                                         second, (QWidget*)second->more(), (QWidget*)second->renameButton(), (QWidget*)button(QStringLiteral("添加快捷项"))};
    // Each tile is followed by its own two buttons before the next tile comes. The buttons belong
    // to the cycle even while they are hidden, since reaching the tile is what shows them.
    EXPECT_EQ(cycle, expected);
    // The argument means backwards. From the panel itself, before its first control, a step back
    // wraps to the last one; the step forward from there wraps to the first.
    controller().advanceFocus(true);
    EXPECT_EQ(QApplication::focusWidget(), expected.back());
    controller().advanceFocus(false);
    EXPECT_EQ(QApplication::focusWidget(), expected.front());
    controller().advanceFocus(false);
    EXPECT_EQ(QApplication::focusWidget(), first);
    EXPECT_FALSE(first->more()->isHidden());  // the buttons show on focus

    controller().beginWeb(std::nullopt);
    settle();
    // The open editor takes the cycle over: tiles, settings and the add button drop out. The save
    // button is missing as well, being disabled while the address is empty.
    EXPECT_EQ(controller().focusCycle(),
              (std::vector<QWidget*>{controller().urlField(), controller().websiteNameField(), button(QStringLiteral("取消输入"))}));
}

// With the last shortcut removed, the undo toast lies over "添加快捷项" for its three
// seconds; the add button stays in the keyboard's cycle, right before the toast's buttons.
TEST_F(QuickLaunchPanelTest, TheAddButtonUnderTheUndoToastStaysInTheFocusCycle) {
    build();
    const QUuid only = addSite(QStringLiteral("https://example.com"));
    panel.view->show();
    QApplication::setActiveWindow(panel.view);
    controller().performMenu(QuickLaunchViewController::kRemove, only);
    settle();
    PanelToastView* undo = controller().toast();
    ASSERT_NE(undo, nullptr);
    QWidget* add = button(QStringLiteral("添加快捷项"));
    ASSERT_NE(add, nullptr);
    const std::vector<QWidget*> expected{(QWidget*)button(QStringLiteral("设置")), add, undo->actionButton(),
                                         undo->dismissButton()};
    EXPECT_EQ(controller().focusCycle(), expected);
    // Starting on the last stop, two steps back pass the undo button and arrive at the add button,
    // which the toast covers but does not take out of the walk.
    undo->dismissButton()->setFocus(Qt::TabFocusReason);
    controller().advanceFocus(true);
    controller().advanceFocus(true);
    EXPECT_EQ(QApplication::focusWidget(), add) << "Shift-Tab from the toast's close button reaches the add button";
}

// Every stop of the keyboard's Tab walk is a control a screen reader can name, on the
// panel as it opens and after a shortcut is removed from its menu (the removed tile held
// the focus): the panel's containers are never stops.
TEST_F(QuickLaunchPanelTest, EveryTabStopHasANameAlsoAfterAShortcutIsRemoved) {
    build();
    addSite(QStringLiteral("https://a.example"));
    const QUuid removed = addSite(QStringLiteral("https://b.example"));
    addSite(QStringLiteral("https://c.example"));
    panel.view->show();
    QApplication::setActiveWindow(panel.view);
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel.view));
    controller().focusForPresentation();
    // Three presses more than there are stops, so the walk also goes past its end and shows what
    // it meets when it wraps.
    const int presses = int(controller().focusCycle().size()) + 3;
    std::vector<test::TabStop> stops = test::walkTabs(panel.view, presses);
    EXPECT_EQ(test::unnamedStops(stops), QString()) << "as the panel opens: " << test::describeStops(stops).toStdString();

    // The menu opened from the tile's "more" button, which held the focus, removes it:
    // the menu has the keyboard meanwhile, and gives it back to the panel as it closes.
    QuickLaunchTile* tile = tileNamed(QStringLiteral("b.example"));
    ASSERT_NE(tile, nullptr);
    // Shows the tile's buttons, which are otherwise hidden. Qt gives the keyboard focus to visible
    // widgets, so this has to come before setFocus().
    tile->syncMore(true);
    tile->more()->setFocus(Qt::TabFocusReason);
    // A plain window plays the menu's part: it takes the activation, so the tile that held the
    // focus is removed while the panel is inactive and has to sort out its focus afterwards.
    QWidget menu;
    menu.show();
    QApplication::setActiveWindow(&menu);
    controller().performMenu(QuickLaunchViewController::kRemove, removed);
    settle();
    ASSERT_FALSE(store->state().find(removed));
    menu.hide();
    QApplication::setActiveWindow(panel.view);
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel.view));
    // The cycle is measured anew because it has shrunk: two tiles with their buttons are left
    // where there were three.
    stops = test::walkTabs(panel.view, int(controller().focusCycle().size()) + 3);
    EXPECT_EQ(test::unnamedStops(stops), QString()) << "after the removal: " << test::describeStops(stops).toStdString();
    const std::vector<QWidget*> cycle = controller().focusCycle();
    // Checks the first stop by itself, since having a name is not enough: a walk that began on
    // some other named widget would pass the check above.
    EXPECT_NE(std::find(cycle.begin(), cycle.end(), stops.front().widget), cycle.end())
        << "the first Tab reaches a control of the panel: " << test::describeStops(stops).toStdString();
}

// As the panel opens the keyboard is on the panel itself, before its controls, and a
// screen reader names it by the title it shows; with no shortcut yet, too.
TEST_F(QuickLaunchPanelTest, AsThePanelOpensTheReaderMeetsThePanelByItsTitle) {
    for (const int shortcuts : {0, 2}) {
        SCOPED_TRACE(shortcuts);
        build();
        for (int n = 0; n < shortcuts; ++n) addSite(QStringLiteral("https://%1.example").arg(n));
        panel.view->show();
        QApplication::setActiveWindow(panel.view);
        ASSERT_TRUE(QTest::qWaitForWindowActive(panel.view));
        controller().focusForPresentation();
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        // The focus must rest on the canvas and not on a first button, or the reader would
        // announce a control before saying which panel has opened.
        EXPECT_EQ(focus->objectName(), QStringLiteral("quick-launch-canvas"));
        EXPECT_EQ(test::accessibleNameOf(focus), QStringLiteral("快捷启动"));
    }
}

TEST_F(QuickLaunchPanelTest, ChoosingALocalTargetAddsItAndCancellingChangesNothing) {
    build();
    std::vector<std::pair<QuickLaunchKind, QString>> asked;
    std::optional<QUrl> answer;
    controller().chooseTarget = [&](QuickLaunchKind kind, const QString& start) {
        // Takes the place of the file dialog: it records the request and returns answer, where no
        // value means the user cancelled. answer is captured by reference, so setting it later
        // changes what the next call returns.
        asked.push_back({kind, start});
        // Checked inside the call because the flag is up just while the user is choosing; after
        // performMenu() returns, the test expects it to be down again.
        EXPECT_TRUE(store->choosingTarget);
        return answer;
    };
    // The commands of the add menu are the raw values of the kinds and go through the same
    // performMenu() as removing and pinning. They concern no existing shortcut, hence the empty
    // identifier.
    controller().performMenu(rawValue(QuickLaunchKind::folder), std::nullopt);
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_FALSE(store->choosingTarget);
    EXPECT_TRUE(store->state().lower.empty());

    answer = QUrl::fromLocalFile(folder.path());
    controller().performMenu(rawValue(QuickLaunchKind::folder), std::nullopt);
    settle();
    ASSERT_EQ(store->state().lower.size(), 1u);
    EXPECT_EQ(store->state().lower[0].kind, QuickLaunchKind::folder);
    EXPECT_EQ(controller().tiles().size(), 1u);
    // Adding a folder must not open it as well.
    EXPECT_TRUE(opened.empty());
}

// The chooser of an application, file or folder as the add menu opens it: a window of
// the app, drawn in its appearance (Dark: a dark ground and words that read on it), and
// following a change of appearance while it is open.
TEST_F(QuickLaunchPanelTest, TheTargetChooserIsDrawnInTheAppsAppearanceAndFollowsIt) {
    build();
    // These settings are shared by the whole process, so the test sets them back to the system's
    // appearance at its end.
    StyleSettings::shared().setAppearance(AppAppearance::dark);
    for (const QuickLaunchKind kind : {QuickLaunchKind::app, QuickLaunchKind::file}) {
        SCOPED_TRACE(rawValue(kind));
        std::vector<std::string> faults;
        bool seen = false;
        // The chooser holds the call in its own loop: it is read, then cancelled, from there.
        QTimer::singleShot(0, [&] {
            // Runs inside the chooser's own event loop. The timer is started before performMenu()
            // because that call does not return until the dialog closes, and this wait covers the
            // time the dialog needs to appear.
            QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 5000);
            QWidget* dialog = QApplication::activeModalWidget();
            // Leaves seen false when no dialog came, so that the check after the call reports it
            // and nothing here touches a null pointer.
            if (!dialog) return;
            seen = true;
            // Takes one picture of the dialog and judges ground and labels from it; the second
            // argument only marks the faults with the moment they belong to.
            const auto readGround = [&](bool dark, const char* when) {
                // Gives the dialog time to repaint after a change of appearance; a picture taken
                // at once could still show the old colours.
                QTest::qWait(50);
                const QImage shot = dialog->grab().toImage();
                // The commonest colour in the picture is taken as the ground, since it covers more
                // area than text or icons. A lightness below 0.5 counts as dark.
                const QColor ground = test::commonestColor(test::colorCounts(shot, shot.rect()));
                if ((ground.lightnessF() < 0.5) != dark) {
                    faults.push_back(std::string(when) + ": ground " + ground.name().toStdString());
                }
                for (QLabel* label : dialog->findChildren<QLabel*>()) {
                    // Hidden, empty or very narrow labels show no readable words, and measuring
                    // them would report faults nobody can see.
                    if (!label->isVisible() || label->text().isEmpty() || label->width() < 8) continue;
                    const QRect area(label->mapTo(dialog, QPoint(0, 0)), label->size());
                    // Widget positions are in logical points, the picture in device pixels, so
                    // both corner and size are scaled. At a ratio of 2, a label at (10, 20) of 60
                    // by 16 is copied from (20, 40) with 120 by 32.
                    const QImage part = shot.copy(QRect(area.topLeft() * shot.devicePixelRatio(), area.size() * shot.devicePixelRatio()));
                    const double contrast = test::shownContrast(part, part.rect(), 6);
                    // Faults are gathered and not checked on the spot, so one run names every
                    // label that is too faint, with the moment and the measured contrast.
                    if (contrast < 4.5) {
                        faults.push_back(std::string(when) + ": \"" + label->text().toStdString() + "\" at " +
                                         std::to_string(contrast));
                    }
                }
            };
            readGround(true, "dark");
            StyleSettings::shared().setAppearance(AppAppearance::light);
            readGround(false, "light after the switch");
            // Dark was set once before the loop, so it has to be restored here for the next kind
            // of target to open its chooser in it.
            StyleSettings::shared().setAppearance(AppAppearance::dark);
            // Ends the dialog's loop. Until this happens performMenu() does not return and the
            // test stands still.
            static_cast<QDialog*>(dialog)->reject();
        });
        // Returns after the lambda has run and the dialog has closed, so seen and faults are final
        // below, and the locals captured by reference were alive the whole time.
        controller().performMenu(rawValue(kind), std::nullopt);
        EXPECT_TRUE(seen) << "no chooser opened";
        EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
        EXPECT_TRUE(store->state().lower.empty());
    }
    StyleSettings::shared().setAppearance(AppAppearance::system);
}

// The chooser's list in detail as a reader hears it: a folder's type and the dates in the
// interface language (the app's locale), whatever the system's locale writes.
TEST_F(QuickLaunchPanelTest, TheTargetChooserListsInTheAppsLocale) {
    build();
    // A default-constructed QLocale takes on the current default, so this keeps the old one for
    // restoring at the end.
    const QLocale before;
    const QLocale chinese(QLocale::Chinese, QLocale::SimplifiedHanScript, QLocale::China);
    QLocale::setDefault(chinese);
    // Hides the fixture's folder of the same name: the listing should come from a fresh folder
    // whose one entry the test made itself.
    test::TempFolder folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("reports")));
    const QDateTime modified = QFileInfo(folder.file(QStringLiteral("reports"))).lastModified();
    for (const QuickLaunchKind kind : {QuickLaunchKind::app, QuickLaunchKind::file, QuickLaunchKind::folder}) {
        SCOPED_TRACE(rawValue(kind));
        std::optional<test::FileListRow> row;
        bool seen = false;
        // The chooser holds the call in its own loop: it is read, then cancelled, from there.
        QTimer::singleShot(0, [&] {
            QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 5000);
            // The calls below exist on QFileDialog alone. Another kind of window gives null here,
            // seen stays false, and the test reports that no file chooser opened.
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            seen = true;
            // The type and date columns belong to the detail view; in the plain list there would
            // be nothing to compare.
            dialog->setViewMode(QFileDialog::Detail);
            dialog->setDirectory(folder.path());
            row = test::fileListRow(*dialog, QStringLiteral("reports"), false);
            dialog->reject();
        });
        controller().performMenu(rawValue(kind), std::nullopt);
        // Checked before the row, so that a chooser which never opened is not reported as one that
        // failed to list the folder.
        ASSERT_TRUE(seen) << "no file chooser opened";
        ASSERT_TRUE(row) << "the chooser never listed the folder";
        // The expected texts are built from the explicit Chinese locale and not from the default,
        // so they do not depend on the machine's language.
        EXPECT_EQ(row->type, FileListLocale::folderType(chinese));
        EXPECT_EQ(row->modified, chinese.toString(modified, QLocale::ShortFormat));
    }
    QLocale::setDefault(before);
}

TEST_F(QuickLaunchPanelTest, ItemMenuTitlesFollowTheShortcut) {
    build();
    const QUuid id = addSite(QStringLiteral("https://example.com"));
    panel.view->show();
    QuickLaunchTile* tile = controller().tile(id);
    tile->showMenu();
    // The controller holds the opened menu as pending, which lets the test inspect it and trigger
    // entries without a pointer.
    QMenu* menu = controller().pendingMenu();
    ASSERT_NE(menu, nullptr);
    QStringList titles;
    for (QAction* action : menu->actions())
        if (!action->isSeparator()) titles << action->text();
    EXPECT_EQ(titles, (QStringList{QStringLiteral("在菜单栏显示"), QStringLiteral("更改网址…"), QStringLiteral("移除快捷项")}));
    EXPECT_TRUE(PanelMenuStyle::isDestructive(*menu->actions().back()));  // the remove entry is drawn in red
    EXPECT_FALSE(PanelMenuStyle::isDestructive(*menu->actions().front()));
    // The button knows that its menu is open, so it can keep its look for that time even when the
    // pointer has moved into the menu.
    EXPECT_TRUE(tile->more()->menuOpen());
    // The first entry is the one that shows the shortcut in the menu bar, so its effect is read
    // from the upper list, and only after the menu has closed and settle() has run.
    menu->actions().front()->trigger();
    menu->close();
    settle();
    EXPECT_EQ(store->state().upper.size(), 1u);  // the command ran on the next turn
}

// Every entry of the tile menu carries a whole glyph, not a dot: its ink spans
// most of the 16 pt icon both ways.
TEST_F(QuickLaunchPanelTest, ItemMenuIconsAreWholeGlyphs) {
    build();
    const QUuid id = addSite(QStringLiteral("https://example.com"));
    panel.view->show();
    controller().tile(id)->showMenu();
    QMenu* menu = controller().pendingMenu();
    ASSERT_NE(menu, nullptr);
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) continue;
        // On a dense screen the picture can have more pixels than the 16 by 16 asked for, so the
        // sizes below are divided by the real scale. A 32 pixel wide picture has scale 2, and ink
        // 20 pixels wide counts as 10, above the 9 required.
        const QImage image = action->icon().pixmap(QSize(16, 16)).toImage();
        ASSERT_FALSE(image.isNull()) << action->text().toStdString();
        // Starts as a null rectangle. Uniting it with one pixel at a time grows it to the smallest
        // box around the ink, and it stays null for a blank icon, which then fails both size
        // checks.
        QRect ink;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Pixels at alpha 60 or less are passed over, so the faint rim of smoothed edges
                // does not widen the box.
                if (image.pixelColor(x, y).alpha() > 60) ink |= QRect(x, y, 1, 1);
            }
        }
        const double scale = image.width() / 16.0;
        EXPECT_GE(ink.width() / scale, 9) << action->text().toStdString();
        EXPECT_GE(ink.height() / scale, 9) << action->text().toStdString();
    }
    menu->close();
    settle();
}

// The panel's menus (a tile's menu and the add menu) and their icons follow one
// appearance: in Light and in Dark each menu is drawn in the panel's surface colour and
// every entry's icon stands out from it.
TEST_F(QuickLaunchPanelTest, EveryMenuIconShowsInBothAppearances) {
    build();
    const QUuid id = addSite(QStringLiteral("https://example.com"));
    panel.view->show();
    // The two menus are opened in different ways but must pass the same checks. icons is the
    // number of entries expected to carry an icon.
    const struct {
        const char* name;
        std::function<void()> open;
        size_t icons;
    } menus[] = {
        {"tile menu", [&] { controller().tile(id)->showMenu(); }, 3},
        {"add menu", [&] { controller().showAdd(); }, 4},
    };
    for (const auto& entry : menus) {
        for (const AppAppearance appearance : {AppAppearance::light, AppAppearance::dark}) {
            SCOPED_TRACE(std::string(entry.name) + (appearance == AppAppearance::dark ? ", dark" : ", light"));
            // Set before the menu opens, so this test covers the colours a menu starts with; a
            // change while it is open is checked in the next one.
            StyleSettings::shared().setAppearance(appearance);
            settle();
            entry.open();
            QMenu* menu = controller().pendingMenu();
            ASSERT_NE(menu, nullptr);
            const ColorScheme scheme = appearance == AppAppearance::dark ? ColorScheme::dark : ColorScheme::light;
            // Compares grey levels with a tolerance of 10, which is enough to tell a light ground
            // from a dark one without asking for the exact shade.
            EXPECT_NEAR(qGray(test::menuGround(*menu).rgb()), qGray(VisualStyle::palette(scheme).surface.rgb()), 10);
            const auto icons = test::menuIconContrasts(*menu);
            // The loop that follows checks only the icons that were found, so the count is what
            // catches an entry that has lost its icon.
            EXPECT_EQ(icons.size(), entry.icons);
            for (const auto& [title, contrast] : icons) EXPECT_GE(contrast, 3.0) << title.toStdString();
            // The count of three picks out the tile menu, the one of the two with an entry for
            // removal. Giving the add menu three icons would send it into this check too.
            if (entry.icons == 3) {
                EXPECT_EQ(test::destructiveEntryFault(*menu, QStringLiteral("移除快捷项"), VisualStyle::palette(scheme).red), "");
            }
            // Closed and settled before the next round, so that pendingMenu() gives the newly
            // opened menu and not this one.
            menu->close();
            settle();
        }
    }
    StyleSettings::shared().setAppearance(AppAppearance::system);
}

// A menu is a window of its own: switched to Dark while it is open, each of the panel's
// menus takes the panel's new ground and icons at once.
TEST_F(QuickLaunchPanelTest, AnOpenMenuFollowsThePanelsAppearance) {
    build();
    const QUuid id = addSite(QStringLiteral("https://example.com"));
    // Separate settings, apart from the shared ones: a menu that read the shared appearance would
    // not notice the switch made here, so the test shows that it follows the panel it belongs to.
    StyleSettings settings;
    settings.setAppearance(AppAppearance::light);
    PanelHost host(settings, panel.view);
    // Locals are destroyed in reverse order, so this guard, declared after the host, runs before
    // the host is destroyed. A Qt parent deletes its children; detaching the view first keeps it
    // from being deleted along with the host.
    const auto release = qScopeGuard([&] { panel.view->setParent(nullptr); });  // the panel keeps its view
    host.resize(404, 500);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    settle();
    const struct {
        const char* name;
        std::function<void()> open;
    } menus[] = {
        {"tile menu", [&] { controller().tile(id)->showMenu(); }},
        {"add menu", [&] { controller().showAdd(); }},
    };
    for (const auto& entry : menus) {
        SCOPED_TRACE(entry.name);
        // The round before ended in Dark, so each one starts by going back to Light; otherwise the
        // switch below would change nothing.
        settings.setAppearance(AppAppearance::light);
        settle();
        test::MenuLook before, after;
        // The callback runs while the menu is on screen. Both looks are taken from the same open
        // menu, one before and one after the switch, and are compared once it is over.
        ASSERT_TRUE(test::withShownMenu(entry.open, [&](QMenu& shown) {
            before = test::lookOf(shown);
            settings.setAppearance(AppAppearance::dark);
            // Lets the change reach the menu and repaint it; without this the second look could
            // still show the light ground.
            QCoreApplication::processEvents();
            after = test::lookOf(shown);
        }));
        EXPECT_TRUE(test::isGroundOf(before.ground, PanelSurfaceColor::resolved(ColorScheme::light))) << before.ground.name().toStdString();
        EXPECT_TRUE(test::isGroundOf(after.ground, PanelSurfaceColor::resolved(ColorScheme::dark))) << after.ground.name().toStdString();
        // Equal titles show that the switch changed the look of the menu and left its entries
        // alone.
        EXPECT_EQ(after.titles, before.titles);
        EXPECT_GE(after.faintestIcon, 3.0);
        settle();
    }
}

TEST_F(QuickLaunchPanelTest, CanvasPaintsTheSurfaceOnlyInTheSimpleTheme) {
    build();
    // The picture has the size of the empty panel, 404 by 280.
    QImage image(404, 280, QImage::Format_ARGB32_Premultiplied);
    // Starting from full transparency, an opaque pixel can come only from what the panel paints.
    image.fill(Qt::transparent);
    // DrawChildren without DrawWindowBackground keeps Qt from filling in the window's default
    // background, which would make the pixel opaque even if the canvas painted nothing.
    controller().panel()->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(qAlpha(image.pixel(5, 270)), 255);  // simple outside any panel host
}

TEST(QuickLaunchActionButton, InkAndPencilStates) {
    // The button works without any panel around it. The one text passed in serves both as its
    // accessible name and as its tooltip.
    QuickLaunchActionButton save({Picture::save}, QRect(0, 0, 32, 32), QStringLiteral("保存网页"), [] {});
    EXPECT_EQ(save.accessibleName(), QStringLiteral("保存网页"));
    EXPECT_EQ(save.toolTip(), QStringLiteral("保存网页"));
    int runs = 0;
    // Replaces the empty action given to the constructor; the count then shows that one click runs
    // the new action exactly once.
    save.setRun([&] { ++runs; });
    save.click();
    EXPECT_EQ(runs, 1);
    std::vector<bool> tabs;
    save.setAdvanceFocus([&](bool backward) { tabs.push_back(backward); });
    // Tab and Shift-Tab are handed to the callback and do not follow Qt's own focus chain, so the
    // panel can decide the order. The flag is false for forwards and true for backwards.
    QTest::keyClick(&save, Qt::Key_Tab);
    QTest::keyClick(&save, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(tabs, (std::vector<bool>{false, true}));

    QuickLaunchActionButton pencil({Picture::rename}, QRect(0, 0, 26, 26), QStringLiteral("编辑"), [] {});
    // No value means that no background is drawn. Hovering gives 0.07, and pressing doubles this
    // to 0.14.
    EXPECT_FALSE(pencil.renameBackgroundAlpha());
    // The event is sent straight to the button, so the result does not depend on where the real
    // pointer is.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&pencil, &enter);
    EXPECT_EQ(pencil.renameBackgroundAlpha(), 0.07);
    pencil.setDown(true);
    EXPECT_EQ(pencil.renameBackgroundAlpha(), 0.14);
    // Disabling outranks hover: the pointer has not left the button, yet the background goes.
    pencil.setEnabled(false);
    EXPECT_FALSE(pencil.renameBackgroundAlpha());

    // A disabled save draws its check mark grey, not blue.
    auto inkAt = [](QuickLaunchActionButton& button) {
        QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        button.render(&image);
        // This point must lie on the stroke of the check mark. If the drawing of the mark is
        // moved, the point has to move with it, or the colours compared below are not the ink's.
        return image.pixelColor(14, 20);
    };
    const QColor enabled = inkAt(save);
    save.setEnabled(false);
    const QColor disabled = inkAt(save);
    // Blue ink has far more blue than red, here by over 60. In grey the two are about equal, so a
    // difference under 30 tells the disabled state without fixing a shade.
    EXPECT_GT(enabled.blue(), enabled.red() + 60);
    EXPECT_LT(std::abs(disabled.blue() - disabled.red()), 30);
}

}  // namespace
}  // namespace quillon::test

namespace quillon::test {
namespace {

// Adds the two helpers that the caption tests share: one sets up shortcuts whose names may
// collide, the other finds where a caption stands on screen.
class QuickLaunchTileTest : public PanelFixture {
protected:
    // Two web shortcuts, to a.example and b.example/x, under the given names.
    std::pair<QUuid, QUuid> twoSitesNamed(const QString& first, const QString& second) {
        const QUuid a = addSite(QStringLiteral("https://a.example"));
        const QUuid b = addSite(QStringLiteral("https://b.example/x"));
        EXPECT_TRUE(store->rename(a, first));
        EXPECT_TRUE(store->rename(b, second));
        // The renames replace the tiles, so the panel has to catch up before a caller asks for the
        // tiles of the returned identifiers.
        settle();
        return {a, b};
    }
    // A tile's caption on screen (y-down).
    static QRectF captionOnScreen(const QuickLaunchTile* tile) {
        // Moves the corner alone and keeps the size, as widget and screen coordinates differ by an
        // offset and not by scale. The tooltip monitor reports frames with y upwards, so callers
        // convert before comparing.
        return {tile->mapToGlobal(QuickLaunchTileFace::captionRect.topLeft()), QuickLaunchTileFace::captionRect.size()};
    }
};

TEST_F(QuickLaunchTileTest, OverhangBelongsToTheLeftNeighbour) {
    build();
    addSite(QStringLiteral("https://a.example"));
    addSite(QStringLiteral("https://b.example"));
    QuickLaunchTile* first = tileNamed(QStringLiteral("a.example"));
    QuickLaunchTile* second = tileNamed(QStringLiteral("b.example"));
    EXPECT_EQ(first->hotRegion(), QRect(0, 0, 99, 90));
    // The second tile gives up its first 9 points, where the first one reaches over it: 9 + 90 =
    // 99 covers the rest of its width. Without this the upper widget would take clicks meant for
    // the first tile's buttons.
    EXPECT_EQ(second->hotRegion(), QRect(9, 0, 90, 90));
    // 4 points into the second tile is the first tile's area, where its buttons overhang.
    EXPECT_EQ(controller().panel()->childAt(QPoint(112 + 4, 224 + 10)), first);
    // 30 points in is past the 9 given up, so here the second tile answers for itself.
    EXPECT_EQ(controller().panel()->childAt(QPoint(112 + 30, 224 + 30)), second);
}

TEST_F(QuickLaunchTileTest, CaptionDetailsForSharedOrLongNames) {
    build();
    const auto [a, b] = twoSitesNamed(QStringLiteral("A"), QStringLiteral("B"));
    // Two short names that differ identify their shortcuts, so no tooltip is needed, and the help
    // text is just the label for opening.
    EXPECT_TRUE(controller().tile(a)->captionTooltip().isEmpty());
    EXPECT_EQ(controller().tile(a)->accessibleHelp(), store->state().find(a)->openingLabel());
    ASSERT_TRUE(store->rename(b, QStringLiteral("A")));
    settle();
    EXPECT_EQ(controller().tile(b)->captionTooltip(), QStringLiteral("A\nhttps://b.example/x"));
    // Only b was renamed, yet a needs details now as well, because the name they share tells
    // neither apart. A tile's answer therefore depends on its neighbours, even when its own
    // shortcut is unchanged.
    EXPECT_TRUE(controller().tile(a)->needsCaptionDetails());
    ASSERT_TRUE(store->rename(b, QStringLiteral("A rather long shortcut name")));
    settle();
    // Now b needs details for a different reason, its length, while a has its name to itself again
    // and needs none.
    EXPECT_TRUE(controller().tile(b)->needsCaptionDetails());
    EXPECT_FALSE(controller().tile(a)->needsCaptionDetails());
    controller().beginRename(*store->state().find(a));
    EXPECT_TRUE(controller().tile(b)->captionTooltip().isEmpty());  // none while editing
}

TEST_F(QuickLaunchTileTest, ACaptionThatCannotTellItsShortcutShowsItsTooltipAtOnceBesideThePanel) {
    build();
    const auto [a, b] = twoSitesNamed(QStringLiteral("A"), QStringLiteral("A"));
    ShortcutTooltipMonitor* monitor = controller().captionTooltip();
    ASSERT_NE(monitor, nullptr);
    EXPECT_FALSE(monitor->isEnabled()) << "off while the panel is not on screen";
    panel.view->move(300, 200);
    panel.view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.view));
    EXPECT_TRUE(monitor->isEnabled());

    QuickLaunchTile* tile = controller().tile(b);
    const QRectF caption = captionOnScreen(tile);
    // The monitor takes the pointer's place from the fixture's menu bar when it polls, so a move
    // is noticed after one poll interval. A single interval is enough here, which shows that there
    // is no further delay.
    menuBar.setMouseLocation(caption.center());
    time.advance(ShortcutTooltipMonitor::kPollInterval);
    ASSERT_TRUE(monitor->shownTarget());
    const ShortcutTooltipTarget& shown = *monitor->shownTarget();
    EXPECT_EQ(shown.id, b);
    EXPECT_EQ(shown.text, QStringLiteral("A\nhttps://b.example/x"));
    EXPECT_TRUE(shown.wrapsText);
    // Qt's screen coordinates count y downwards while the target's frames count it upwards, so
    // both rectangles are converted before they are compared.
    const YUpCoordinates up = menuBar.coordinates();
    EXPECT_EQ(shown.frame, up.toYUp(caption));
    EXPECT_EQ(shown.avoidingFrame, up.toYUp(QRectF(panel.view->geometry())));
    // Its own window, right of the panel, 8 clear of it, and one record of the showing.
    ASSERT_NE(monitor->window(), nullptr);
    EXPECT_TRUE(monitor->window()->isVisible());
    // QRect::right() is the last column inside the rectangle, so 1 is added to step outside it,
    // then the gap of 8. A panel at x 300 and 404 wide has right() 703, which puts the tooltip at
    // 712.
    EXPECT_EQ(monitor->window()->geometry().left(), panel.view->geometry().right() + 1 + 8);
    // A second poll with the pointer at rest must not count as a new showing, so the log still
    // holds one entry.
    time.advance(ShortcutTooltipMonitor::kPollInterval);
    ASSERT_EQ(logs.entries(QStringLiteral("quick_launch")).size(), 1u);
    EXPECT_EQ(logs.entries(QStringLiteral("quick_launch"))[0].event, QStringLiteral("tooltip.shown"));

    // Over the icon, or over a caption that says enough, nothing.
    menuBar.setMouseLocation(tile->mapToGlobal(QPointF(45, 30)));
    time.advance(ShortcutTooltipMonitor::kPollInterval);
    EXPECT_FALSE(monitor->shownTarget());
    EXPECT_FALSE(monitor->window()->isVisible());
    // Renaming a leaves b as the one shortcut called A, so b's caption now says enough. The
    // caption rectangle taken earlier still holds, since b keeps its cell.
    ASSERT_TRUE(store->rename(a, QStringLiteral("B")));
    settle();
    menuBar.setMouseLocation(caption.center());
    time.advance(ShortcutTooltipMonitor::kPollInterval);
    EXPECT_FALSE(monitor->shownTarget());

    // Off while a name is edited and when the panel leaves the screen.
    ASSERT_TRUE(store->rename(a, QStringLiteral("A")));
    settle();
    controller().beginRename(*store->state().find(a));
    EXPECT_FALSE(monitor->isEnabled());
    // With a rename open this ends the rename and not the panel, so the monitor comes back on.
    controller().cancel();
    settle();
    EXPECT_TRUE(monitor->isEnabled());
    panel.view->hide();
    EXPECT_FALSE(monitor->isEnabled());
}

TEST_F(QuickLaunchTileTest, ACaptionPartlyScrolledAwayAnswersOnlyOverItsVisiblePart) {
    build();
    const QUuid id = addSite(QStringLiteral("https://a.example"));
    // There is no second shortcut to share the name with, so the length alone makes this caption
    // need a tooltip.
    ASSERT_TRUE(store->rename(id, QStringLiteral("A rather long shortcut name")));
    settle();
    // The caption (canvas y 280 to 300) runs 10 points under the list's lower edge.
    panel.view->resize(404, 290);
    panel.view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.view));
    // At scroll position 0, canvas and viewport coordinates agree, which the numbers in this test
    // rely on.
    ASSERT_EQ(controller().scroll()->verticalScrollBar()->value(), 0);
    QuickLaunchTile* tile = controller().tile(id);
    const QRectF caption = captionOnScreen(tile);
    // Confirms the layout before it is used: the view ends at 290 and the caption starts at 280,
    // so 10 of its points are visible.
    ASSERT_EQ(controller().scroll()->viewport()->mapToGlobal(QPoint(0, 290)).y(), int(caption.top()) + 10);
    ShortcutTooltipMonitor* monitor = controller().captionTooltip();
    // 15 points down is canvas y 295, inside the caption but below the visible edge at 290. The
    // later point, 5 down at y 285, is visible and does answer.
    menuBar.setMouseLocation(QPointF(caption.center().x(), caption.top() + 15));
    time.advance(ShortcutTooltipMonitor::kPollInterval);
    EXPECT_FALSE(monitor->shownTarget());
    menuBar.setMouseLocation(QPointF(caption.center().x(), caption.top() + 5));
    time.advance(ShortcutTooltipMonitor::kPollInterval);
    ASSERT_TRUE(monitor->shownTarget());
    // The target keeps the frame of the whole caption: clipping decides whether it answers, not
    // where it is said to be.
    EXPECT_EQ(monitor->shownTarget()->frame, menuBar.coordinates().toYUp(caption));
}

TEST_F(QuickLaunchTileTest, ButtonsFollowHoverFocusAndEditing) {
    build();
    const QUuid a = addSite(QStringLiteral("https://a.example"));
    QuickLaunchTile* tile = controller().tile(a);
    EXPECT_TRUE(tile->more()->isHidden());
    // Asks for the buttons as hovering or focus would. Both appear together.
    tile->syncMore(true);
    EXPECT_FALSE(tile->more()->isHidden());
    EXPECT_FALSE(tile->renameButton()->isHidden());
    controller().beginRename(*store->state().find(a));
    // The tile is fetched again because entering the rename can replace it.
    tile = controller().tile(a);
    tile->syncMore(true);
    EXPECT_FALSE(tile->more()->isHidden());
    // While the name is edited the more button stays visible but cannot be used, and the pencil
    // goes away, since the edit it would start is already running.
    EXPECT_FALSE(tile->more()->isEnabled());
    EXPECT_TRUE(tile->renameButton()->isHidden());
    controller().cancel();
    controller().beginWeb(std::nullopt);
    // The web editor hides the tiles and does not destroy them: the controller still returns this
    // one.
    EXPECT_TRUE(controller().tile(a)->isHidden());
}

TEST_F(QuickLaunchTileTest, InvalidShortcutShowsTheRedMark) {
    build();
    const QUuid a = addSite(QStringLiteral("https://a.example"));
    auto markPixel = [&] {
        QImage image(99, 90, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // Fetches the tile anew at each call, because the failed launch between the two samples
        // may have replaced it.
        controller().tile(a)->render(&image);
        return image.pixelColor(60, 10);
    };
    const QColor before = markPixel();
    // Makes sure the point is not red to begin with; an icon that happened to be red there would
    // make the later check worthless.
    EXPECT_FALSE(before.red() > 200 && before.green() < 120);
    openSucceeds = false;
    controller().launch(*store->state().find(a));
    settle();
    // Tests the state before the picture, so a failure tells whether the shortcut was not marked
    // or the mark was not drawn.
    ASSERT_TRUE(store->invalidIDs().contains(a));
    const QColor mark = markPixel();
    EXPECT_GT(mark.red(), 200);
    EXPECT_LT(mark.green(), 120);
}

}  // namespace
}  // namespace quillon::test

namespace quillon::test {
namespace {

class QuickLaunchTileAccessibilityTest : public PanelFixture {};

TEST_F(QuickLaunchTileAccessibilityTest, PressAndNamedActions) {
    build();
    const QUuid id = addSite(QStringLiteral("https://example.com"));
    QAccessibleInterface* tile = QAccessible::queryAccessibleInterface(controller().tile(id));
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->role(), QAccessible::Button);
    // The name is the full label for opening the shortcut, so a listener hears what a press would
    // do and not just the caption.
    EXPECT_EQ(tile->text(QAccessible::Name), store->state().find(id)->openingLabel());
    QAccessibleActionInterface* actions = tile->actionInterface();
    ASSERT_NE(actions, nullptr);
    // The command to pin stands second in the list. value(1) returns an empty string when the list
    // is too short, so a missing action fails the comparison and does not read out of bounds.
    EXPECT_EQ(actions->actionNames().value(1), QStringLiteral("在菜单栏显示"));
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(opened.size(), 1u);
    // Actions are addressed by their displayed name, so the text used here must match the one the
    // tile currently reports.
    actions->doAction(QStringLiteral("在菜单栏显示"));
    settle();
    EXPECT_EQ(store->state().upper.size(), 1u);
    // Pinning changes the shortcut and can replace its tile, and Qt discards an accessible
    // interface together with its widget. The old pointer must not be used after settle().
    tile = QAccessible::queryAccessibleInterface(controller().tile(id));
    EXPECT_EQ(tile->actionInterface()->actionNames().value(1), QStringLiteral("取消菜单栏显示"));
    controller().beginWeb(std::nullopt);
    // The call reaches the tile directly, past the hidden view, so the refusal must come from the
    // action itself and not from the tile being out of sight.
    tile->actionInterface()->doAction(QStringLiteral("重命名"));
    EXPECT_FALSE(controller().renamingID());  // refused while the web editor is open
}

}  // namespace
}  // namespace quillon::test
