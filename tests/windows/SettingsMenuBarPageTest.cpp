// The Menu Bar page's order editor: where a drag lands (rounding halves away from
// zero, limited to the list), a mouse drag written once at the drop, Escape
// cancelling a drag, Alt+Up / Alt+Down and the accessibility actions moving a row,
// and the visibility switch; each reaches preferences.json at once.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLabel>

#include "tests/windows/SettingsTestSupport.h"
#include "windows/settings/MenuBarOrderDrag.h"
#include "windows/settings/MenuBarOrderEditor.h"

namespace quillon::testing {
namespace {

using M = SettingsModule;
// The order the editor starts from when no preferences file exists. The expected lists in the
// tests below are this one with rows moved, so a change to the default order changes them too.
const std::vector<M> kDefault{M::todo, M::pomodoro, M::motto, M::quickLaunch, M::systemStatus};

// Checks the arithmetic alone, without widgets. The drag gets the moved module, the order at its
// start, the row height of 38 and the distance moved so far.
TEST(MenuBarOrderDragTest, TheDropFollowsTheRoundedDistanceWithinTheList) {
    struct Case {
        M module;
        double translation;
        std::vector<M> order;
    };
    // Distances are written as rows times 38. 1.5 rows round to 2, so To-do goes from index 0 to
    // 2, while 1.4 rounds to 1. Forty rows down are cut to the three that remain below Pomodoro,
    // and two rows up from the top are cut to none.
    const std::vector<Case> cases{
        {M::todo, 1.5 * 38, {M::pomodoro, M::motto, M::todo, M::quickLaunch, M::systemStatus}},
        {M::todo, 1.4 * 38, {M::pomodoro, M::todo, M::motto, M::quickLaunch, M::systemStatus}},
        {M::todo, -2 * 38, kDefault},
        {M::pomodoro, 40 * 38, {M::todo, M::motto, M::quickLaunch, M::systemStatus, M::pomodoro}},
        {M::systemStatus, -2.5 * 38, {M::todo, M::systemStatus, M::pomodoro, M::motto, M::quickLaunch}},  // -2.5 rounds to -3
        {M::motto, 0, kDefault},
    };
    for (const Case& c : cases) {
        MenuBarOrderDrag drag{c.module, kDefault, 38, 0};
        // The raw distance is limited before it is stored, as order() is then asked about a
        // position inside the list.
        drag.translation = drag.limited(c.translation);
        EXPECT_EQ(drag.order(), c.order) << caseName(c.module).toStdString() << " " << c.translation;
    }
    MenuBarOrderDrag drag{M::todo, kDefault, 38, 38};
    // One full row down: To-do is drawn 38 lower, Pomodoro moves up by 38 to fill the gap, and
    // Motto, which was not passed, stays.
    EXPECT_EQ(drag.offset(M::todo), 38);
    EXPECT_EQ(drag.offset(M::pomodoro), -38);
    EXPECT_EQ(drag.offset(M::motto), 0);
    // The first row has no room above it, so an upward distance becomes 0.
    EXPECT_EQ(drag.limited(-10), 0);
}

class SettingsMenuBarPageTest : public SettingsTest {
protected:
    MenuBarOrderEditor* editor() { return find<MenuBarOrderEditor>(QStringLiteral("menu-bar-order")); }
    std::vector<M> storedOrder() {
        std::vector<M> order;
        // Kept in a named object because the loop refers into it; looping straight over
        // preferencesJson()["moduleOrder"] would leave it reading a destroyed temporary. The file
        // must hold an order already, so call this only after a save.
        const Json stored = preferencesJson();
        for (const auto& name : stored["moduleOrder"]) {
            order.push_back(*settingsModuleNamed(QString::fromStdString(name.get<std::string>())));
        }
        return order;
    }
    // Presses on the row's name, moves by `dy` in steps, and optionally releases. The
    // pointer's screen position does not follow the row, which moves under it.
    void drag(M module, int dy, bool release = true) {
        QWidget* row = editor()->row(module);
        const QPoint start(60, row->height() / 2);
        // Taken once, before the press. Reading it again during the drag would add the row's own
        // movement to the pointer's.
        const QPointF globalStart = row->mapToGlobal(QPointF(start));
        QTest::mousePress(row, Qt::LeftButton, {}, start);
        // Four steps of a quarter each: for dy = 57 the pointer stands at 14.25, 28.5, 42.75 and
        // 57. Dividing by 4.0 keeps the fractions.
        for (int step = 1; step <= 4; ++step) pointer(row, QEvent::MouseMove, globalStart + QPointF(0, dy * step / 4.0));
        if (release) pointer(row, QEvent::MouseButtonRelease, globalStart + QPointF(0, dy));
        settle();
    }
    // Sends an event at a fixed screen position and works out the local one from where the row is
    // now. As in Qt's own events, a move names no button but reports the left one as held, and a
    // release names the left button and reports none held.
    static void pointer(QWidget* row, QEvent::Type type, QPointF global) {
        const bool move = type == QEvent::MouseMove;
        QMouseEvent event(type, row->mapFromGlobal(global), global, move ? Qt::NoButton : Qt::LeftButton,
                          move ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(row, &event);
    }
};

TEST_F(SettingsMenuBarPageTest, ADragIsWrittenOnceAtTheDrop) {
    open(M::menuBar);
    // 1.5 rows of 38 are exactly 57 pixels, so the cast loses nothing and the distance still
    // rounds up to two rows.
    drag(M::todo, static_cast<int>(1.5 * 38));
    EXPECT_EQ(storedOrder(), (std::vector<M>{M::pomodoro, M::motto, M::todo, M::quickLaunch, M::systemStatus}));
    // Four moves and one release made a single record, so the steps in between were not stored.
    EXPECT_EQ(entries(QStringLiteral("row(_:).saved")).size(), 1u);

    // Dropped where it began: nothing written.
    drag(M::motto, 5);
    EXPECT_EQ(entries(QStringLiteral("row(_:).saved")).size(), 1u);
    EXPECT_FALSE(editor()->isDragging());
}

TEST_F(SettingsMenuBarPageTest, EscapeCancelsTheDragAndTheRestOfItsGesture) {
    open(M::menuBar);
    // The button stays down at the end, so that Escape meets a drag still under way.
    drag(M::todo, 2 * 38, false);
    ASSERT_TRUE(editor()->isDragging());
    QTest::keyClick(editor()->row(M::todo), Qt::Key_Escape);
    EXPECT_FALSE(editor()->isDragging());
    // The pointer goes on moving, then lets go: still nothing.
    QWidget* row = editor()->row(M::todo);
    // A point well below the row: had the gesture not ended with Escape, this move would start a
    // new drag and the release would drop it.
    const QPointF far = row->mapToGlobal(QPointF(60, 100));
    pointer(row, QEvent::MouseMove, far);
    EXPECT_FALSE(editor()->isDragging());
    pointer(row, QEvent::MouseButtonRelease, far);
    settle();
    // The fixture begins without a preferences file and the first save creates it, so its absence
    // shows that neither the cancelled drag nor the late release wrote anything.
    EXPECT_FALSE(QFile::exists(preferencesPath()));
    // The next drag works normally.
    drag(M::todo, 38);
    // The cancelled gesture must leave nothing behind: a new press and one row of movement give an
    // ordinary move by one.
    EXPECT_EQ(storedOrder(), (std::vector<M>{M::pomodoro, M::todo, M::motto, M::quickLaunch, M::systemStatus}));
}

TEST_F(SettingsMenuBarPageTest, AltArrowsAndAccessibilityActionsMoveTheFocusedRow) {
    open(M::menuBar);
    QWidget* todo = editor()->row(M::todo);
    // The click gives the row the keyboard focus. It does not move the pointer, so no drag begins.
    QTest::mouseClick(todo, Qt::LeftButton, {}, QPoint(60, 10));
    QTest::keyClick(todo, Qt::Key_Down, Qt::AltModifier);
    QTest::keyClick(todo, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(storedOrder(), (std::vector<M>{M::pomodoro, M::motto, M::todo, M::quickLaunch, M::systemStatus}));
    // Each key press is a save of its own, under another event name than a drag, so the two can be
    // told apart in the log.
    EXPECT_EQ(entries(QStringLiteral("move(_:by:).saved")).size(), 2u);
    // Plain arrows leave the list alone.
    QTest::keyClick(todo, Qt::Key_Up);
    // Without Alt the row stays at index 2, where the two presses had put it.
    EXPECT_EQ(storedOrder()[2], M::todo);
    QTest::keyClick(todo, Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(storedOrder()[1], M::todo);

    // "Move up" on the first row does nothing; "Move down" moves it.
    QAccessibleInterface* first = QAccessible::queryAccessibleInterface(editor()->row(M::pomodoro));
    ASSERT_TRUE(first && first->actionInterface());
    EXPECT_TRUE(first->actionInterface()->actionNames().contains(QStringLiteral("上移")));
    first->actionInterface()->doAction(QStringLiteral("上移"));
    EXPECT_EQ(storedOrder()[0], M::pomodoro);
    first->actionInterface()->doAction(QStringLiteral("下移"));
    // Moving Pomodoro down by one puts To-do back on top, which is the default order again.
    EXPECT_EQ(storedOrder(), (std::vector<M>{M::todo, M::pomodoro, M::motto, M::quickLaunch, M::systemStatus}));
}

TEST_F(SettingsMenuBarPageTest, TheSwitchHidesAndShowsAModuleInItsPlace) {
    open(M::menuBar);
    SettingsSwitch* motto = toggle(QStringLiteral("座右铭"));
    ASSERT_TRUE(motto->isChecked());
    QTest::mouseClick(motto, Qt::LeftButton);
    // Hiding adds the module's name to a separate list and leaves its place in the order alone.
    EXPECT_EQ(preferencesJson()["hiddenModules"], Json::array({"motto"}));
    EXPECT_FALSE(motto->isChecked());
    // A hidden module keeps its row here, as this is where the user switches it on again.
    EXPECT_TRUE(editor()->row(M::motto)->isVisible());
    QTest::mouseClick(motto, Qt::LeftButton);
    // Showing the last hidden module leaves an empty list in the file, not a missing key.
    EXPECT_EQ(preferencesJson()["hiddenModules"], Json::array());
    EXPECT_EQ(entries(QStringLiteral("row(_:).saved")).size(), 2u);
    EXPECT_EQ(view->page()->findChild<QWidget*>(QStringLiteral("menu-bar-order-hint"))->accessibleName(),
              QStringLiteral("拖动调整模块顺序。也可在菜单栏按住 Ctrl 键拖动，顺序会同步到此处。"));
}

// The footer names the key once (its keycap) where the bar can be Ctrl-dragged, and
// promises no drag under a system tray; what it shows and what is read agree.
TEST_F(SettingsMenuBarPageTest, TheReorderHintNamesTheKeyOnceAndSaysWhatTheTrayCanDo) {
    // Both flags are set before the page is built; the two texts are the hint as drawn and as a
    // screen reader gets it.
    struct Case {
        bool english;
        bool dragInBar;
        const char* shown;   // the keycap as "[Ctrl]"
        const char* spoken;
    };
    const std::vector<Case> cases{
        {true, true, "Drag to reorder modules. You can also hold [Ctrl] and drag in the menu bar; the order will sync here.",
         "Drag to reorder modules. You can also hold Ctrl and drag in the menu bar; the order will sync here."},
        {false, true, "拖动调整模块顺序。也可在菜单栏按住 [Ctrl] 键拖动，顺序会同步到此处。",
         "拖动调整模块顺序。也可在菜单栏按住 Ctrl 键拖动，顺序会同步到此处。"},
        {true, false,
         "Drag to reorder modules. The system tray places its icons itself; they cannot be reordered there by dragging.",
         "Drag to reorder modules. The system tray places its icons itself; they cannot be reordered there by dragging."},
        {false, false, "拖动调整模块顺序。系统托盘自行排列图标，不能在托盘中拖动排序。",
         "拖动调整模块顺序。系统托盘自行排列图标，不能在托盘中拖动排序。"},
    };
    for (const Case& c : cases) {
        systemLanguage = c.english ? QStringLiteral("en-US") : QStringLiteral("zh-Hans-CN");
        // The stores are made again so that each case starts with the system language set just
        // above.
        preferences.reset();
        makeStores();
        context.barReordersByDrag = c.dragInBar;
        open(M::menuBar);
        QWidget* hint = find<QWidget>(QStringLiteral("menu-bar-order-hint"));
        ASSERT_TRUE(hint);
        QString shown;
        for (QLabel* part : hint->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
            // A label with a picture is the keycap, and its accessible name stands for it in
            // brackets. Only direct children count, so nothing nested inside a part is added
            // twice.
            shown += part->pixmap().isNull() ? part->text() : QStringLiteral("[") + part->accessibleName() + QStringLiteral("]");
        }
        EXPECT_EQ(shown, QString::fromUtf8(c.shown)) << c.english << c.dragInBar;
        EXPECT_EQ(hint->accessibleName(), QString::fromUtf8(c.spoken)) << c.english << c.dragInBar;
        // The view has to go before the next pass replaces the preferences store it was built on.
        view.reset();
    }
}

}  // namespace
}  // namespace quillon::testing
