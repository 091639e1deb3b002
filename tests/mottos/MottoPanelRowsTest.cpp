// The motto rows and their item menu: sizes by region, the click that opens the inline
// editor, the menu's entries and actions, the keyboard-free moves, and the highlight.
#include <QAccessible>
#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QScopeGuard>

#include "ui-kit/panel/PanelMenuStyle.h"
#include "motto-panel/MottoInlineComposer.h"
#include "motto-panel/MottoItemMenu.h"
#include "tests/mottos/MottoPanelFixture.h"
#include "ui-kit/controls/ItemMoreButton.h"
#include "ui-kit/controls/PanelSortGrip.h"
#include "ui-kit/panel/PanelHost.h"
#include "ui-kit/style/StyleSettings.h"
#include "ui-kit/style/VisualStyle.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/ShownContrast.h"
#include "tests/support/ShownMenu.h"

using namespace quillon;
using namespace quillon::test;

namespace {

// Shared by the row tests below, which reach a row by its motto's number, so row(3) is motto 3
// wherever it stands in the list. Once a motto is being edited its row is gone and row(n) gives
// null, which is why tests look rows up again instead of keeping pointers across a change.
class MottoPanelRowsTest : public MottoPanelFixture {
protected:
    // The titles of a menu, "-" for separators.
    static QStringList titles(QMenu& menu) {
        QStringList result;
        // A separator takes a slot of its own, so whole-list comparisons also check the grouping,
        // and indexes count it: the move entry is at 1, the archive entry at 3.
        for (QAction* action : menu.actions()) result.append(action->isSeparator() ? QStringLiteral("-") : action->text());
        return result;
    }
};

// Mottos 1 and 2 are displayed, 3 is hidden. Each region has a row, and archiving A still leaves B
// displayed.
MottoSnapshot twoRegions() {
    return snapshotOf({motto(1, "A"), motto(2, "B"), motto(3, "C", MottoRegion::hidden)});
}

TEST_F(MottoPanelRowsTest, RowsTakeTheirRegionSizesAndGrowWithTheirText) {
    const QString long30 = QStringLiteral("今天的努力是明天的底气慢慢来也没关系坚持下去就会看见光亮的啊");
    // The line count below depends on this length, so a changed literal stops the test here rather
    // than failing later as a wrong height.
    ASSERT_EQ(long30.size(), 30);
    open(snapshotOf({motto(1, "A"), motto(2, long30), motto(3, "C", MottoRegion::hidden)}));
    // One line by the same sum as below: 12 + 30 + 8 = 50. A hidden row is two points shorter, the
    // same two points by which click positions differ between the regions.
    EXPECT_EQ(row(1)->height(), 50);
    EXPECT_EQ(row(3)->height(), 48);
    // Three lines at 252 points: 12 + 3 × 30 + 8, nothing cut off.
    ASSERT_EQ(row(2)->lines().size(), 3);
    EXPECT_EQ(row(2)->height(), 110);
    // Joining the lines gives back the whole text, so wrapping neither drops nor adds a character.
    EXPECT_EQ(row(2)->lines().join(QString()), long30);
    // The column ends at 53 + 296 = 349, which leaves five points before the menu at 354.
    EXPECT_EQ(row(1)->textColumn()->geometry(), QRect(53, 12, 296, 30));
    EXPECT_EQ(row(1)->menu()->geometry().left(), 354);
    EXPECT_EQ(row(1)->textColumn()->toolTip(), QStringLiteral("A"));
    EXPECT_EQ(row(1)->grip()->toolTip(), QStringLiteral("拖拽排序；移过分隔线可切换是否展示"));
}

TEST_F(MottoPanelRowsTest, AClickOnTheTextOpensItsEditorWithTheCaretPoint) {
    open(twoRegions());
    // The point is in the text column's own coordinates; the controller reports it shifted for the
    // region, here from y 5 to y 7.
    click(row(1)->textColumn(), QPoint(10, 5));
    EXPECT_EQ(store->editingID(), mottoID(1));
    EXPECT_EQ(controller->draftClickLocation(), QPointF(10, 7));  // shown rows add 2
    EXPECT_EQ(row(1), nullptr);  // the composer stands in its place
    ASSERT_NE(list().composer(), nullptr);
    EXPECT_TRUE(list().composer()->grip()->isVisibleTo(list().composer()));

    // Another row does not answer while the draft is open, not even through the menu.
    EXPECT_TRUE(row(2)->menu()->interactionBlocked());
    // Two ways in are tried, a click on the text and a direct call to the controller. Both must
    // leave the first draft alone, including its click point: a refused attempt that stored (3, 3)
    // would put the caret of motto 1 in the wrong place.
    click(row(2)->textColumn(), QPoint(3, 3));
    controller->beginEditing(item(QStringLiteral("B")));
    EXPECT_EQ(store->editingID(), mottoID(1));
    EXPECT_EQ(controller->draftClickLocation(), QPointF(10, 7));

    store->cancelDraft();
    settle();
    // Cancelling must also forget the point, or the next editor opened without a click would
    // inherit it.
    EXPECT_EQ(controller->draftClickLocation(), std::nullopt);
    click(row(3)->textColumn(), QPoint(10, 5));
    EXPECT_EQ(controller->draftClickLocation(), QPointF(10, 5));  // hidden rows add nothing
}

// An editor opened by key has no point to place the caret at. The controller reports that as an
// empty optional, which stays distinct from a real click at (0, 0).
TEST_F(MottoPanelRowsTest, TheTextActivatedFromTheKeyboardEditsWithoutAClickPoint) {
    open(twoRegions());
    QWidget* text = row(2)->textColumn();
    EXPECT_EQ(text->accessibleName(), QStringLiteral("B"));
    EXPECT_EQ(text->accessibleDescription(), QStringLiteral("点击编辑，拖拽排序"));
    key(text, Qt::Key_Space);
    EXPECT_EQ(store->editingID(), mottoID(2));
    EXPECT_EQ(controller->draftClickLocation(), std::nullopt);
}

// The menu and its icons follow one appearance: in Light and in Dark the menu is drawn
// in the panel's surface colour and every entry's icon stands out from it.
TEST_F(MottoPanelRowsTest, EveryMenuIconShowsInBothAppearances) {
    open(twoRegions());
    for (const AppAppearance appearance : {AppAppearance::light, AppAppearance::dark}) {
        SCOPED_TRACE(appearance == AppAppearance::dark ? "dark" : "light");
        // These settings are shared by the whole process, so the appearance chosen here outlasts
        // the loop and is put back to system after it.
        StyleSettings::shared().setAppearance(appearance);
        // makeMenu hands over a new menu that the caller must delete. Building one per pass means
        // its colours and icons are made under the appearance just set.
        std::unique_ptr<QMenu> menu(row(1)->menu()->makeMenu());
        const ColorScheme scheme = appearance == AppAppearance::dark ? ColorScheme::dark : ColorScheme::light;
        // Compared as grey levels with a tolerance of 10 out of 255, so a slightly different shade
        // passes but a light menu on a dark panel does not.
        EXPECT_NEAR(qGray(test::menuGround(*menu).rgb()), qGray(VisualStyle::palette(scheme).surface.rgb()), 10);
        const auto icons = test::menuIconContrasts(*menu);
        // Four entries carry an icon: edit, move, archive and delete. Checking the count first
        // keeps the loop below from passing on an empty list.
        EXPECT_EQ(icons.size(), 4u);
        for (const auto& [title, contrast] : icons) EXPECT_GE(contrast, 3.0) << title.toStdString();
        EXPECT_EQ(test::destructiveEntryFault(*menu, QStringLiteral("删除座右铭"), VisualStyle::palette(scheme).red), "");
    }
    StyleSettings::shared().setAppearance(AppAppearance::system);
}

// A menu is a window of its own: switched to Dark while it is open, it takes its
// panel's new ground and icons at once, and a choice made after still arrives.
TEST_F(MottoPanelRowsTest, AnOpenMenuFollowsThePanelsAppearance) {
    // Settings of this test's own, not the shared ones, so nothing has to be restored. They are
    // declared before the host that refers to them and therefore outlive it.
    StyleSettings settings;
    settings.setAppearance(AppAppearance::light);
    startWith(twoRegions(), true);
    MottoPanelView parts = installMottoPanel(*store, sizing, links(), time, &motion, time, time);
    controller = std::move(parts.driver);
    PanelHost host(settings, parts.view);
    host.resize(404, 560);
    host.show();
    // From here the fixture's pointer and the host both hold the same view, which only one of them
    // may delete.
    view.reset(static_cast<MottoPopoverView*>(parts.view));
    // Declared after the host, so it runs before the host is destroyed, also when an ASSERT leaves
    // the test early. Without it the view would be deleted twice, once by the host and once by the
    // fixture's pointer.
    const auto release = qScopeGuard([&] { view.release(); });  // the host deletes it
    settle();
    MenuLook before, after;
    // The first callback opens the menu, the second acts while it is shown. The appearance has to
    // change inside the second one, because the menu is closed again by the time this call
    // returns.
    ASSERT_TRUE(withShownMenu([&] { row(1)->menu()->open(); }, [&](QMenu& shown) {
        before = lookOf(shown);
        settings.setAppearance(AppAppearance::dark);
        // Lets events queued by the switch run before the second look is taken, while the menu is
        // still open.
        QCoreApplication::processEvents();
        after = lookOf(shown);
        // Chosen with the keyboard, as QMenu::exec reports only entries the menu activated.
        for (QAction* action : shown.actions()) {
            // Makes the archive entry the current one, so that the Return sent next activates it.
            if (action->text() == QStringLiteral("归档座右铭")) shown.setActiveAction(action);
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(&shown, &press);
    }));
    settle();
    EXPECT_TRUE(test::isGroundOf(before.ground, PanelSurfaceColor::resolved(ColorScheme::light))) << before.ground.name().toStdString();
    EXPECT_TRUE(test::isGroundOf(after.ground, PanelSurfaceColor::resolved(ColorScheme::dark))) << after.ground.name().toStdString();
    // The entries must be the same ones in the same order: a change of appearance redraws the menu
    // and does not alter what it offers.
    EXPECT_EQ(after.titles, before.titles);
    EXPECT_GE(after.faintestIcon, 3.0);
    // A was archived by the choice made after the switch, so only B is left among the displayed
    // mottos.
    EXPECT_EQ(listed(MottoRegion::displayed), std::vector<std::string>{"B"});
}

TEST_F(MottoPanelRowsTest, TheMenuListsItsEntriesByRegion) {
    open(twoRegions());
    std::unique_ptr<QMenu> shown(row(1)->menu()->makeMenu());
    // The second entry names where the motto would go, so it differs between the regions: a
    // displayed motto is offered the hidden region, a hidden one the menu bar.
    EXPECT_EQ(titles(*shown), (QStringList{QStringLiteral("编辑座右铭"), QStringLiteral("移至暂不展示"), QStringLiteral("-"),
                                           QStringLiteral("归档座右铭"), QStringLiteral("-"), QStringLiteral("删除座右铭")}));
    std::unique_ptr<QMenu> hidden(row(3)->menu()->makeMenu());
    EXPECT_EQ(titles(*hidden)[1], QStringLiteral("移至菜单栏展示"));
    // Only the delete entry is drawn in red.
    for (QAction* action : shown->actions()) {
        // Comparing the two conditions checks both directions: a delete entry that is not red
        // fails, and so does any other entry that is.
        EXPECT_EQ(PanelMenuStyle::isDestructive(*action), action->text() == QStringLiteral("删除座右铭"))
            << action->text().toStdString();
    }
    for (QAction* action : shown->actions()) {
        if (!action->isSeparator()) {
            EXPECT_FALSE(action->icon().isNull()) << action->text().toStdString();
        }
    }
    ItemMoreButton* button = row(1)->menu()->button();
    // The spoken name carries the motto's text, so buttons of different rows can be told apart by
    // ear; the tooltip stays the same for each row.
    EXPECT_EQ(button->accessibleName(), QStringLiteral("更多操作：A"));
    EXPECT_EQ(button->toolTip(), QStringLiteral("更多操作"));
}

// perform runs a command directly, without showing a menu. The steps build on one another: A's
// move decides the order that the later archive of B is checked against.
TEST_F(MottoPanelRowsTest, MenuEntriesEditMoveArchiveAndAskBeforeDeleting) {
    open(snapshotOf({motto(1, "A"), motto(2, "B", MottoRegion::hidden), motto(3, "C", MottoRegion::hidden)}));
    // The only shown motto goes to the end of the hidden region.
    row(1)->menu()->perform(MottoMenuCommand::move);
    settle();
    // The displayed region may become empty; moving its last motto out is not refused.
    EXPECT_EQ(listed(MottoRegion::displayed), std::vector<std::string>{});
    EXPECT_EQ(listed(MottoRegion::hidden), (std::vector<std::string>{"B", "C", "A"}));
    // The temporary pointer lives until the whole statement ends, so the menu still exists while
    // its titles are read.
    EXPECT_EQ(titles(*std::unique_ptr<QMenu>(row(1)->menu()->makeMenu()))[1], QStringLiteral("移至菜单栏展示"));

    row(2)->menu()->perform(MottoMenuCommand::deleteItem);
    settle();
    // The delete entry only marks the motto as awaiting an answer. The snapshot still holds all
    // three until that is confirmed, and cancelling clears the mark before the next command.
    EXPECT_EQ(controller->deleting(), item(QStringLiteral("B")));
    EXPECT_EQ(store->snapshot().items.size(), 3);  // nothing deleted yet
    controller->cancelDelete();

    row(2)->menu()->perform(MottoMenuCommand::archive);
    settle();
    // B leaves the list and the others close up in their order: B, C, A becomes C, A.
    EXPECT_EQ(listed(MottoRegion::hidden), (std::vector<std::string>{"C", "A"}));
    EXPECT_EQ(events().back(), "archive(_:).saved");

    row(3)->menu()->perform(MottoMenuCommand::edit);
    // Editing from the menu has no click on the text behind it, so there is no point, as with the
    // keyboard.
    EXPECT_EQ(store->editingID(), mottoID(3));
    EXPECT_EQ(controller->draftClickLocation(), std::nullopt);
}

TEST_F(MottoPanelRowsTest, MovesAreOfferedOnlyWhereTheyArePossible) {
    open(snapshotOf({motto(1, "A"), motto(2, "B"), motto(3, "C"), motto(4, "D", MottoRegion::hidden)}));
    auto names = [](MottoRow* row) {
        QStringList result;
        for (QAction* action : row->moveActions()) result.append(action->text());
        return result;
    };
    // The ends of a region limit the moves, not the ends of the list: C stands directly above D
    // but may not move down, because D belongs to the hidden region. D is alone in its region and
    // gets no move.
    EXPECT_EQ(names(row(1)), QStringList{QStringLiteral("下移")});
    EXPECT_EQ(names(row(2)), (QStringList{QStringLiteral("上移"), QStringLiteral("下移")}));
    EXPECT_EQ(names(row(3)), QStringList{QStringLiteral("上移")});
    EXPECT_TRUE(names(row(4)).isEmpty());
    // C has one action, up, so first() is that one. It goes from the third place to the second: A,
    // B, C becomes A, C, B.
    row(3)->moveActions().first()->trigger();
    EXPECT_EQ(listed(), (std::vector<std::string>{"A", "C", "B"}));
}

// A screen reader meets each motto's text as a button named after the motto: pressing it
// edits the motto, and "上移"/"下移" reorder it within its region, offered only where the
// move is possible.
TEST_F(MottoPanelRowsTest, AScreenReaderEditsAndReordersAMottoFromItsText) {
    open(snapshotOf({motto(1, "A"), motto(2, "B"), motto(3, "C"), motto(4, "D", MottoRegion::hidden)}));
    // Asks for the row and its interface again at each use, so that none is kept across a reorder.
    auto node = [this](int n) { return QAccessible::queryAccessibleInterface(row(n)->textColumn()); };
    QAccessibleInterface* b = node(2);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->role(), QAccessible::Button);
    EXPECT_EQ(b->text(QAccessible::Name), QStringLiteral("B"));
    EXPECT_EQ(b->text(QAccessible::Description), QStringLiteral("点击编辑，拖拽排序"));
    ASSERT_NE(b->actionInterface(), nullptr);
    const QString press = QAccessibleActionInterface::pressAction();
    // Keeps only the two moves, so that pressing and whatever else the widget offers do not
    // disturb the comparisons.
    auto offered = [&](int n) {
        QStringList moves;
        for (const QString& name : node(n)->actionInterface()->actionNames()) {
            if (name == QStringLiteral("上移") || name == QStringLiteral("下移")) moves.append(name);
        }
        return moves;
    };
    EXPECT_EQ(node(1)->actionInterface()->actionNames().first(), press) << "pressing is the default action";
    EXPECT_EQ(offered(1), QStringList{QStringLiteral("下移")});
    EXPECT_EQ(offered(2), (QStringList{QStringLiteral("上移"), QStringLiteral("下移")}));
    EXPECT_EQ(offered(3), QStringList{QStringLiteral("上移")});
    EXPECT_TRUE(offered(4).isEmpty()) << "alone in its region";

    // A and B change places. The next call names motto 3, not the third position, and takes C from
    // the third place to the second: B, A, C becomes B, C, A.
    node(1)->actionInterface()->doAction(QStringLiteral("下移"));
    settle();
    EXPECT_EQ(listed(), (std::vector<std::string>{"B", "A", "C"}));
    node(3)->actionInterface()->doAction(QStringLiteral("上移"));
    settle();
    EXPECT_EQ(listed(), (std::vector<std::string>{"B", "C", "A"}));
    EXPECT_EQ(listed(MottoRegion::hidden), std::vector<std::string>{"D"});
    // The new order must be in the stored snapshot as well, not just in the rows on screen.
    EXPECT_EQ(texts(stored().itemsIn(MottoRegion::displayed)), (std::vector<std::string>{"B", "C", "A"}));

    node(4)->actionInterface()->doAction(press);
    settle();
    EXPECT_EQ(store->editingID(), mottoID(4));
    EXPECT_EQ(controller->draftClickLocation(), std::nullopt);
}

// The row's words a user and a screen reader meet follow the interface language; the
// motto's own text is never translated.
TEST_F(MottoPanelRowsTest, TheRowsWordsFollowTheInterfaceLanguage) {
    // One row per language, with the words as the panel should show them. The B inside the
    // button's name is the motto's own text and is the same in both.
    const struct {
        bool english;
        QString grip, hint, up, down, more;
    } languages[] = {
        {false, QStringLiteral("拖拽排序；移过分隔线可切换是否展示"), QStringLiteral("点击编辑，拖拽排序"), QStringLiteral("上移"),
         QStringLiteral("下移"), QStringLiteral("更多操作：B")},
        {true, QStringLiteral("Drag to reorder; move past the divider to show or hide"),
         QStringLiteral("Click to edit, drag to reorder"), QStringLiteral("Move up"), QStringLiteral("Move down"),
         QStringLiteral("More actions: B")},
    };
    for (const auto& language : languages) {
        SCOPED_TRACE(language.english ? "English" : "Chinese");
        StyleSettings::shared().setEnglish(language.english);
        // The panel of the previous pass is dropped, the view before its controller, so that the
        // next one is built entirely in the new language.
        view.reset();
        controller.reset();
        open(snapshotOf({motto(1, "A"), motto(2, "B"), motto(3, "C")}));
        EXPECT_EQ(row(2)->grip()->toolTip(), language.grip);
        QAccessibleInterface* text = QAccessible::queryAccessibleInterface(row(2)->textColumn());
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text(QAccessible::Name), QStringLiteral("B"));
        EXPECT_EQ(text->text(QAccessible::Description), language.hint);
        const QStringList actions = text->actionInterface()->actionNames();
        EXPECT_TRUE(actions.contains(language.up) && actions.contains(language.down)) << actions.join(u'|').toStdString();
        EXPECT_EQ(row(2)->menu()->button()->accessibleName(), language.more);
        // A move offered in the language moves the motto.
        text->actionInterface()->doAction(language.up);
        settle();
        EXPECT_EQ(listed(), (std::vector<std::string>{"B", "A", "C"}));
    }
    // The language is shared by the whole process and is put back to Chinese here.
    StyleSettings::shared().setEnglish(false);
}

TEST_F(MottoPanelRowsTest, TheLocatedMottoIsTintedUntilTheStoreClearsIt) {
    // B carries an archive time, so it has no row until it is restored below.
    open(snapshotOf({motto(1, "A"), motto(2, "B", MottoRegion::displayed, Date(790000000.0))}));
    store->restore(item(QStringLiteral("B")));
    settle();
    ASSERT_NE(row(2), nullptr);
    EXPECT_TRUE(row(2)->isHighlighted());
    EXPECT_FALSE(row(1)->isHighlighted());
    const QImage tinted = row(2)->grab().toImage();
    const QImage plain = row(1)->grab().toImage();
    // The point (4, 4) lies outside the text column, which starts at x 53 and y 12, so a
    // difference there comes from the row's background and not from the letters.
    EXPECT_NE(tinted.pixelColor(4, 4), plain.pixelColor(4, 4));

    store->highlightRestoredItem();
    // The test clock moves 5.5 seconds, just past the five for which a restored motto stays
    // tinted.
    time.advance(5.5);
    settle();
    EXPECT_FALSE(row(2)->isHighlighted());
}

}  // namespace
