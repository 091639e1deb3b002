/*
 * Tests the strip, a bar window of our own that lays status items out from right to left, through
 * real widgets and simulated input. Items are added to the bar, which gives them slots in one
 * shared window; clicks, hovering and Ctrl-drags on that window come back as signals of the item
 * under the pointer. The order the user drags is written to a settings file and read again when
 * the bar is reopened. Further tests cover accessibility, exact repaint regions, marquees and
 * embedded views.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QPainter>
#include <QSettings>
#include <QSignalSpy>
#include <QUrl>

#include "platform/menubar/StatusItemWindow.h"
#include "platform/menubar/strip/StripMetrics.h"
#include "tests/platform-menubar/StripTestSupport.h"

namespace quillon {
namespace {

// GoogleTest builds a new fixture object for each test, so no test inherits items from another. A
// restart within a test is played with reopen().
class StripStatusBarTest : public ::testing::Test, protected test::StripFixture {};

TEST_F(StripStatusBarTest, DocksRightAlignedAtTheTopOfThePrimaryScreenOnlyAsWideAsItsItems) {
    StatusItem* app = add(QStringLiteral("QuillonApp"), StatusItemLength::square);
    // Read after the first item was added: an empty strip is hidden and takes no band, so the
    // visible frame checked below would still begin at the top of the screen.
    const ScreenInfo screen = *bar->mainScreen();
    const QRectF strip(window()->geometry());
    EXPECT_DOUBLE_EQ(strip.top(), screen.frame.top());
    EXPECT_DOUBLE_EQ(strip.height(), 24);
    EXPECT_DOUBLE_EQ(strip.right(), screen.frame.right());
    // From a little left of the left-most item (whole steps of 32 px, half a step to spare) to the right edge.
    EXPECT_LE(strip.left(), onScreen(app).left() - strip::leftMargin - 16);
    // Rounding down to a step of 32 can add almost 32 px to the 16 to spare, so the edge lies less
    // than 48 beyond the margin.
    EXPECT_GT(strip.left(), onScreen(app).left() - strip::leftMargin - 48);
    StatusItem* todo = add(QStringLiteral("QuillonModule-todo"), 200);
    EXPECT_LE(window()->geometry().left(), onScreen(todo).left() - strip::leftMargin);
    // Both sides use the integer right(), which is left + width - 1. Comparing it with the
    // floating-point right() above would be off by one.
    EXPECT_EQ(window()->geometry().right(), strip.toRect().right());
    EXPECT_EQ(window()->property("level").toInt(), 25);
    EXPECT_TRUE(window()->windowFlags().testFlag(Qt::FramelessWindowHint));
    // A click on the strip must not take the keyboard focus from the window the user is working
    // in.
    EXPECT_TRUE(window()->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    // No window manager removed the band, so the visible frame leaves it out itself.
    EXPECT_DOUBLE_EQ(screen.visibleFrame.top(), screen.frame.top() + 24);
    EXPECT_DOUBLE_EQ(bar->thickness(), 24);
}

TEST_F(StripStatusBarTest, NewItemsGoLeftAndLengthsDecideTheirWidths) {
    StatusItem* app = add(QStringLiteral("QuillonApp"), StatusItemLength::square);
    StatusItem* todo = add(QStringLiteral("QuillonModule-todo"), 40);
    StatusItem* motto = add(QStringLiteral("QuillonModule-motto"), StatusItemLength::variable, QStringLiteral("  Carpe diem"));
    // Each new item goes to the left end, so the order on screen is the reverse of the order of
    // creation.
    EXPECT_EQ(names(), "QuillonModule-motto QuillonModule-todo QuillonApp");

    // Slots are in window coordinates, and the items are packed against the right margin. Expected
    // positions are therefore counted back from the right edge, with 4 px between items.
    const double right = window()->width() - strip::rightMargin;
    // The square length resolves to the strip's thickness, 24.
    EXPECT_EQ(bar->slotRect(app), QRectF(right - 24, 0, 24, 24));
    EXPECT_EQ(bar->slotRect(todo), QRectF(right - 24 - 4 - 40, 0, 40, 24));
    EXPECT_DOUBLE_EQ(bar->slotRect(motto).width(), motto->button()->fittingSize().width());
    // Left edges land on whole pixels, so a fractional width ends within a pixel of the spacing.
    EXPECT_LE(bar->slotRect(motto).right(), right - 24 - 4 - 40 - 4);
    EXPECT_GT(bar->slotRect(motto).right(), right - 24 - 4 - 40 - 4 - 1);

    // Frames on screen, the window identity and the button geometry.
    const std::optional<StatusItemWindow> itemWindow = todo->button()->window();
    ASSERT_TRUE(itemWindow);
    EXPECT_TRUE(itemWindow->visible);
    EXPECT_EQ(itemWindow->frame, bar->slotRect(todo).translated(QPointF(window()->geometry().topLeft())));
    // The items share one native window, so the number identifies the strip and not the single
    // item.
    EXPECT_EQ(itemWindow->number, quint64(window()->winId()));
    EXPECT_EQ(itemWindow->level, kStatusWindowLevel);
    EXPECT_TRUE(itemWindow->onActiveDesktop);
    ASSERT_TRUE(itemWindow->screen);
    EXPECT_EQ(itemWindow->screen->frame, bar->mainScreen()->frame);
    // The button's own coordinates start at 0, 0 wherever its slot is; convertToScreen adds the
    // position.
    EXPECT_EQ(todo->button()->bounds(), QRectF(0, 0, 40, 24));
    EXPECT_TRUE(todo->button()->isFlipped());
    EXPECT_EQ(*todo->button()->convertToScreen(todo->button()->bounds()), itemWindow->frame);

    // The same frame through the y-up adapter: its top edge is the screen's top.
    const QRectF up = bar->coordinates().toYUp(itemWindow->frame);
    const QRectF screenUp = bar->coordinates().toYUp(bar->mainScreen()->frame);
    // In y-up coordinates y is the lower edge, so the top edge is y + height.
    EXPECT_DOUBLE_EQ(up.y() + up.height(), screenUp.y() + screenUp.height());

    // A longer variable title widens the slot and pushes only the items left of it.
    const QRectF appBefore = onScreen(app);
    motto->button()->setTitle(StatusItemTitle(QStringLiteral("  Carpe diem, quam minimum credula postero")));
    EXPECT_GT(bar->slotRect(motto).width(), 100);
    // Compared on screen and not by slot, because the strip widens to the left: the app item then
    // moves within the window while it stands still on the screen.
    EXPECT_EQ(onScreen(app), appBefore);
    EXPECT_LE(window()->geometry().left(), onScreen(motto).left() - strip::leftMargin) << "the strip grew with it";
    todo->setLength(StatusItemLength::square);
    // Going from 40 to square shrinks the item to 24, and the item itself reports the same width
    // as its slot.
    EXPECT_DOUBLE_EQ(todo->occupiedWidth(), 24);
    EXPECT_DOUBLE_EQ(bar->slotRect(todo).width(), 24);
}

// Hiding is not removing. The item gives up its room and the spacing beside it but stays in the
// order, so showing it again puts everything back where it was.
TEST_F(StripStatusBarTest, HiddenItemKeepsItsPlaceButTakesNoRoom) {
    StatusItem* app = add(QStringLiteral("QuillonApp"), 30);
    StatusItem* todo = add(QStringLiteral("QuillonModule-todo"), 30);
    StatusItem* motto = add(QStringLiteral("QuillonModule-motto"), 30);
    // The items are equally wide, so the neighbour that moves up should land on exactly this
    // frame.
    const QRectF todoFrame = onScreen(todo);

    todo->setVisible(false);
    // A hidden item still has a window to report, just with visible set to false; that is why the
    // optional can be read here.
    EXPECT_FALSE(todo->button()->window()->visible);
    EXPECT_FALSE(bar->isShown(todo));
    EXPECT_EQ(onScreen(motto), todoFrame);  // motto moved into the freed room
    EXPECT_EQ(names(), "QuillonModule-motto QuillonModule-todo QuillonApp");

    todo->setVisible(true);
    EXPECT_EQ(onScreen(todo), todoFrame);
    EXPECT_TRUE(bar->isShown(app));
}

TEST_F(StripStatusBarTest, ItemsThatDoNotFitAreHiddenFromTheLeft) {
    // Widths are fractions of the screen, so the test does not depend on its size: two items take
    // 80% and a third would need 120%.
    const double width = bar->mainScreen()->frame.width();
    // Three items of 40% of the strip: two fit, the left-most overflows.
    StatusItem* right = add(QStringLiteral("a"), width * 0.4);
    StatusItem* middle = add(QStringLiteral("b"), width * 0.4);
    StatusItem* left = add(QStringLiteral("c"), width * 0.4);
    EXPECT_TRUE(bar->isShown(right));
    EXPECT_TRUE(bar->isShown(middle));
    EXPECT_FALSE(bar->isShown(left));
    // Overflow is kept apart from hiding by choice. The item still wants to be shown and returns
    // by itself when there is room.
    EXPECT_TRUE(bar->isOverflowed(left));
    EXPECT_FALSE(left->button()->window()->visible);

    // Room again once another item shrinks.
    middle->setLength(20);
    EXPECT_TRUE(bar->isShown(left));
    EXPECT_FALSE(bar->isOverflowed(left));
}

TEST_F(StripStatusBarTest, ClicksReportButtonAndModifiersOnlyWhenReleasedOnTheSameItem) {
    StatusItem* app = add(QStringLiteral("QuillonApp"), 30);
    StatusItem* todo = add(QStringLiteral("QuillonModule-todo"), 30);
    QList<StatusClick> appClicks;
    QList<StatusClick> todoClicks;
    QObject::connect(app->button(), &StatusButton::clicked, [&](const StatusClick& click) { appClicks.append(click); });
    QObject::connect(todo->button(), &StatusButton::clicked, [&](const StatusClick& click) { todoClicks.append(click); });

    QTest::mouseClick(window(), Qt::LeftButton, Qt::ShiftModifier, centreOf(app));
    QTest::mouseClick(window(), Qt::RightButton, Qt::NoModifier, centreOf(app));
    ASSERT_EQ(appClicks.size(), 2);
    EXPECT_EQ(appClicks[0].kind, StatusClick::Kind::primary);
    EXPECT_EQ(appClicks[0].modifiers, Qt::ShiftModifier);
    EXPECT_EQ(appClicks[1].kind, StatusClick::Kind::secondary);

    // Pressed on one item, released on another (or on empty strip): no click.
    QTest::mousePress(window(), Qt::LeftButton, Qt::NoModifier, centreOf(todo));
    QTest::mouseRelease(window(), Qt::LeftButton, Qt::NoModifier, centreOf(app));
    QTest::mousePress(window(), Qt::LeftButton, Qt::NoModifier, centreOf(todo));
    // This point lies in the left margin, 8 px wide, where there is no item.
    QTest::mouseRelease(window(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    EXPECT_TRUE(todoClicks.isEmpty());
    // The item under the release gets no click either, since the press was not on it.
    EXPECT_EQ(appClicks.size(), 2);

    // Works without a pointer position and counts as a primary click.
    todo->button()->performClick();  // a press through accessibility
    ASSERT_EQ(todoClicks.size(), 1);
    EXPECT_EQ(todoClicks[0].kind, StatusClick::Kind::primary);
}

// Assistive technology finds each shown item as a button over its slot, named with
// the item's accessibility label (its tooltip while it has none) and described by its
// help; pressing it is a primary click.
TEST_F(StripStatusBarTest, EachShownItemIsAnAccessibleButtonNamedByItsLabel) {
    StatusItem* app = add(QStringLiteral("QuillonApp"), 30);
    StatusItem* todo = add(QStringLiteral("QuillonModule-todo"), 60);
    StatusItem* motto = add(QStringLiteral("QuillonModule-motto"), 40);
    app->button()->setToolTip(QStringLiteral("皮瑞菜单"));
    todo->button()->setToolTip(QStringLiteral("写周报 · 时间到"));
    todo->button()->setAccessibilityLabel(QStringLiteral("写周报 · 时间到；写周报  25:00 时间到"));
    todo->button()->setAccessibilityHelp(QStringLiteral("打开待办"));
    // Hidden, so it must be missing from the first list and join it later.
    motto->setVisible(false);

    struct Shown {
        QString name;
        QString description;
        QRect rect;
        QAccessibleInterface* element;
    };
    // Collects the visible buttons among the strip's accessible children. It sorts them by
    // position so that this test does not depend on the order of the children, which the next test
    // checks by itself.
    const auto shown = [&] {
        std::vector<Shown> found;
        QAccessibleInterface* strip = QAccessible::queryAccessibleInterface(window());
        // The check of strip ends the loop at once if the window has no accessible interface; the
        // result is then empty and the size assertion fails cleanly.
        for (int i = 0; strip && i < strip->childCount(); ++i) {
            QAccessibleInterface* child = strip->child(i);
            if (child->role() != QAccessible::Button || child->state().invisible) continue;
            found.push_back({child->text(QAccessible::Name), child->text(QAccessible::Description), child->rect(), child});
        }
        std::sort(found.begin(), found.end(), [](const Shown& a, const Shown& b) { return a.rect.left() < b.rect.left(); });
        return found;
    };
    std::vector<Shown> items = shown();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].name, QStringLiteral("写周报 · 时间到；写周报  25:00 时间到"));
    EXPECT_EQ(items[0].description, QStringLiteral("打开待办"));
    // Accessible rectangles are integers, so the slot is rounded outwards to the whole pixels that
    // cover it.
    EXPECT_EQ(items[0].rect, onScreen(todo).toAlignedRect());
    EXPECT_EQ(items[1].name, QStringLiteral("皮瑞菜单"));
    EXPECT_EQ(items[1].rect, onScreen(app).toAlignedRect());

    // A press through accessibility is the item's primary click.
    QList<StatusClick> clicks;
    QObject::connect(todo->button(), &StatusButton::clicked, [&](const StatusClick& click) { clicks.append(click); });
    ASSERT_TRUE(items[0].element->actionInterface());
    items[0].element->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The press may be delivered through the event loop, so the test waits up to two seconds for
    // the click instead of expecting it at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !clicks.isEmpty(); }, 2000));
    EXPECT_EQ(clicks.first().kind, StatusClick::Kind::primary);

    // Names follow the item; a shown item joins, a removed one leaves.
    todo->button()->setAccessibilityLabel(QStringLiteral("打开待办提醒"));
    motto->setVisible(true);
    motto->button()->setToolTip(QStringLiteral("座右铭"));
    bar->removeItem(app);
    QStringList names;
    for (const Shown& item : shown()) names << item.name;
    EXPECT_EQ(names, (QStringList{QStringLiteral("座右铭"), QStringLiteral("打开待办提醒")}));
}

// A screen reader walks the strip's items in the order the strip draws them, left to
// right, however they were added or moved.
TEST_F(StripStatusBarTest, AssistiveTechnologyMeetsTheItemsFromLeftToRight) {
    StatusItem* app = add(QStringLiteral("QuillonApp"), 30);
    StatusItem* system = add(QStringLiteral("QuillonModule-systemStatus"), 50);
    StatusItem* motto = add(QStringLiteral("QuillonModule-motto"), 40);
    StatusItem* todo = add(QStringLiteral("QuillonModule-todo"), 60);
    // Without a label the tooltip serves as the accessible name, so the names heard and the
    // tooltips drawn can be compared directly.
    app->button()->setToolTip(QStringLiteral("app"));
    system->button()->setToolTip(QStringLiteral("system"));
    motto->button()->setToolTip(QStringLiteral("motto"));
    todo->button()->setToolTip(QStringLiteral("todo"));
    // Takes the children in the order in which the interface gives them, unsorted, because that
    // order is what a screen reader follows.
    const auto heard = [&] {
        QStringList names;
        QAccessibleInterface* strip = QAccessible::queryAccessibleInterface(window());
        for (int i = 0; strip && i < strip->childCount(); ++i) {
            QAccessibleInterface* child = strip->child(i);
            if (child->role() == QAccessible::Button && !child->state().invisible) names << child->text(QAccessible::Name);
        }
        return names;
    };
    // The reference: the bar's own order from left to right, without hidden items.
    const auto drawn = [&] {
        QStringList names;
        for (StatusItem* item : bar->orderedItems()) {
            if (item->isVisible()) names << item->button()->toolTip();
        }
        return names;
    };
    EXPECT_EQ(drawn(), (QStringList{QStringLiteral("todo"), QStringLiteral("motto"), QStringLiteral("system"),
                                    QStringLiteral("app")}));
    EXPECT_EQ(heard(), drawn());

    ctrlDragToTheRightEnd(todo);
    // Makes sure that the drag really changed the order; otherwise the next comparison would
    // repeat the one above.
    ASSERT_EQ(drawn().last(), QStringLiteral("todo"));
    EXPECT_EQ(heard(), drawn()) << "after a move";

    // Created last but drawn first, so a child order that merely followed creation would fail
    // here.
    StatusItem* pinned = add(QStringLiteral("QuillonShortcut-a"), 24);
    pinned->button()->setToolTip(QStringLiteral("pinned"));
    EXPECT_EQ(heard(), drawn()) << "after an item joined";
}

TEST_F(StripStatusBarTest, EnterAndExitFollowThePointerPerItem) {
    StatusItem* app = add(QStringLiteral("QuillonApp"), 30);
    StatusItem* todo = add(QStringLiteral("QuillonModule-todo"), 30);
    QStringList events;
    QList<quint64> windows;
    for (StatusItem* item : {app, todo}) {
        // Copied into the callbacks because it is gone after each round of the loop, while the
        // signals arrive later. The lists are captured by reference and live to the end of the
        // test.
        const QString name = item->autosaveName();
        QObject::connect(item->button(), &StatusButton::hoverEntered, [&, name](quint64 number) {
            events.append(QStringLiteral("enter ") + name);
            windows.append(number);
        });
        QObject::connect(item->button(), &StatusButton::hoverExited,
                         [&, name](quint64) { events.append(QStringLiteral("exit ") + name); });
    }

    hover(centreOf(todo));
    hover(centreOf(todo) + QPoint(3, 0));  // still inside: nothing new
    // Going straight from one item to the other must give the exit before the enter.
    hover(centreOf(app));
    hover(QPoint(4, 4));  // empty part of the strip
    hover(centreOf(app));
    leave();
    EXPECT_EQ(events.join(QStringLiteral(", ")).toStdString(),
              "enter QuillonModule-todo, exit QuillonModule-todo, enter QuillonApp, exit QuillonApp, "
              "enter QuillonApp, exit QuillonApp");
    // An enter carries the number of the window that holds the item, and here that is the strip.
    for (quint64 number : windows) EXPECT_EQ(number, quint64(window()->winId()));

    // Hiding the item under a still pointer is an exit; hidden items get no enter.
    events.clear();
    hover(centreOf(todo));
    todo->setVisible(false);
    // The hidden item's slot used to run from 34 to 4 px left of the app item, so this point lies
    // where it was. No enter may come from there.
    hover(QPoint(int(bar->slotRect(app).left()) - 10, 12));
    EXPECT_EQ(events.join(QStringLiteral(", ")).toStdString(), "enter QuillonModule-todo, exit QuillonModule-todo");
}

TEST_F(StripStatusBarTest, CtrlDragMovesTheItemLiveAndRemembersTheOrderOnRelease) {
    StatusItem* app = add(QStringLiteral("QuillonApp"), 30);
    add(QStringLiteral("QuillonModule-todo"), 30);
    StatusItem* motto = add(QStringLiteral("QuillonModule-motto"), 30);
    int clicks = 0;
    QObject::connect(motto->button(), &StatusButton::clicked, [&] { ++clicks; });
    QSignalSpy reordered(bar.get(), &StatusBar::itemsReordered);

    // Ctrl-press the left-most item and drag it past the app item's centre.
    QTest::mousePress(window(), Qt::LeftButton, Qt::ControlModifier, centreOf(motto));
    // One pixel right of the app item's centre is enough to pass both neighbours in a single move.
    QTest::mouseMove(window(), centreOf(app) + QPoint(1, 0));
    EXPECT_EQ(names(), "QuillonModule-todo QuillonApp QuillonModule-motto");  // live
    // The order changes under the pointer, but the signal waits for the release, so listeners hear
    // of a drag once and not at each step.
    EXPECT_EQ(reordered.count(), 0);
    // centreOf(motto) is worked out anew here and gives the item's place after the move. Press and
    // release thus both fall on the same item, and still it must not count as a click.
    QTest::mouseRelease(window(), Qt::LeftButton, Qt::ControlModifier, centreOf(motto));
    EXPECT_EQ(reordered.count(), 1);
    EXPECT_EQ(clicks, 0);

    QSettings saved(positionsFile(), QSettings::IniFormat);
    // Places are counted from the right end, so the right-most item has 0.
    EXPECT_EQ(saved.value(QStringLiteral("Positions/QuillonModule-motto")).toInt(), 0);
    EXPECT_EQ(saved.value(QStringLiteral("Positions/QuillonApp")).toInt(), 1);
    EXPECT_EQ(saved.value(QStringLiteral("Positions/QuillonModule-todo")).toInt(), 2);

    // Dragged away and back before the release: no new order.
    const QPoint home = centreOf(app);
    QTest::mousePress(window(), Qt::LeftButton, Qt::ControlModifier, home);
    // The neighbour spans 34 to 4 px left of the app item's slot, with its centre at 19. A point
    // 30 px to the left is past that centre, and the two change places.
    QTest::mouseMove(window(), QPoint(int(bar->slotRect(app).left()) - 30, 12));
    EXPECT_EQ(names(), "QuillonApp QuillonModule-todo QuillonModule-motto");
    QTest::mouseMove(window(), home + QPoint(1, 0));  // just past the neighbour's centre again
    QTest::mouseRelease(window(), Qt::LeftButton, Qt::ControlModifier, home);
    EXPECT_EQ(names(), "QuillonModule-todo QuillonApp QuillonModule-motto");
    // The order at the release equals the one at the press, so the count stays at 1 from the first
    // drag.
    EXPECT_EQ(reordered.count(), 1);
}

TEST_F(StripStatusBarTest, RememberedPlacesComeBackAfterARestartAndRemovedItemsForgetTheirs) {
    add(QStringLiteral("QuillonApp"), 30);
    add(QStringLiteral("QuillonModule-todo"), 30);
    StatusItem* motto = add(QStringLiteral("QuillonModule-motto"), 30);
    ctrlDragToTheRightEnd(motto);
    const std::string dragged = "QuillonModule-todo QuillonApp QuillonModule-motto";
    ASSERT_EQ(names(), dragged);

    // The next start creates the items app first, then the modules from last to first.
    reopen();
    add(QStringLiteral("QuillonApp"), 30);
    add(QStringLiteral("QuillonModule-motto"), 30);
    StatusItem* todo = add(QStringLiteral("QuillonModule-todo"), 30);
    EXPECT_EQ(names(), dragged);
    // A name without a place goes left of all.
    add(QStringLiteral("QuillonShortcut-1"), 30);
    EXPECT_EQ(bar->orderedItems().first()->autosaveName(), QStringLiteral("QuillonShortcut-1"));

    // Removed while running: the place is given up at once, so items made again follow
    // their creation order, and it leaves the file on the next pass of the loop.
    bar->removeItem(todo);
    StatusItem* again = add(QStringLiteral("QuillonModule-todo"), 30);
    // Its old place was right of QuillonShortcut-1. Coming first shows that the new item did not
    // pick that place up again.
    EXPECT_EQ(bar->orderedItems().first(), again);
    // The file is cleaned up during this pass and not inside removeItem.
    // ItemsRemovedAsTheAppQuitsKeepTheirPlaces depends on that delay.
    QCoreApplication::processEvents();
    QSettings saved(positionsFile(), QSettings::IniFormat);
    EXPECT_FALSE(saved.contains(QStringLiteral("Positions/QuillonModule-todo")));
    EXPECT_TRUE(saved.contains(QStringLiteral("Positions/QuillonApp")));
}

TEST_F(StripStatusBarTest, AnItemPlacedBesideAnotherStandsJustLeftOfItUnlessItsNameHasAPlace) {
    add(QStringLiteral("QuillonApp"), 30);
    StatusItem* todo = add(QStringLiteral("QuillonModule-todo"), 30);
    add(QStringLiteral("QuillonModule-motto"), 30);
    StatusItem* second = bar->createItem(QStringLiteral("QuillonShortcut-2"), 30, StatusItemPlacement::justLeftOf(todo));
    bar->createItem(QStringLiteral("QuillonShortcut-1"), 30, StatusItemPlacement::justLeftOf(second));
    EXPECT_EQ(names(), "QuillonModule-motto QuillonShortcut-1 QuillonShortcut-2 QuillonModule-todo QuillonApp");
    bar->createItem(QStringLiteral("QuillonShortcut-3"), 30, StatusItemPlacement::leftOfAll());
    EXPECT_EQ(bar->orderedItems().first()->autosaveName(), QStringLiteral("QuillonShortcut-3"));
    // Taken out again so that the order after the drag holds just the items that are created again
    // below.
    bar->removeItem(bar->orderedItems().first());

    // Once the user has placed them, their remembered places win over the placement.
    ctrlDragToTheRightEnd(second);
    const std::string dragged = "QuillonModule-motto QuillonShortcut-1 QuillonModule-todo QuillonApp QuillonShortcut-2";
    ASSERT_EQ(names(), dragged);
    reopen();
    add(QStringLiteral("QuillonApp"), 30);
    add(QStringLiteral("QuillonModule-motto"), 30);
    StatusItem* todoAgain = add(QStringLiteral("QuillonModule-todo"), 30);
    bar->createItem(QStringLiteral("QuillonShortcut-2"), 30, StatusItemPlacement::justLeftOf(todoAgain));
    bar->createItem(QStringLiteral("QuillonShortcut-1"), 30, StatusItemPlacement::justLeftOf(todoAgain));
    EXPECT_EQ(names(), dragged);
}

TEST_F(StripStatusBarTest, ItemsRemovedAsTheAppQuitsKeepTheirPlaces) {
    StatusItem* app = add(QStringLiteral("QuillonApp"), 30);
    StatusItem* todo = add(QStringLiteral("QuillonModule-todo"), 30);
    ctrlDragToTheRightEnd(todo);
    ASSERT_EQ(names(), "QuillonApp QuillonModule-todo");
    // Termination removes every item after the event loop has ended: no further pass.
    bar->removeItem(todo);
    // No events are processed between these removals and reopen(), so the delayed clean-up of the
    // file does not get its turn.
    bar->removeItem(app);
    reopen();
    add(QStringLiteral("QuillonApp"), 30);
    add(QStringLiteral("QuillonModule-todo"), 30);
    EXPECT_EQ(names(), "QuillonApp QuillonModule-todo");
}

TEST_F(StripStatusBarTest, NamesThatLookLikeSettingsGroupsAreKeptIntact) {
    // QSettings takes a slash in a key as the border between groups, so an item name that contains
    // one needs care when it becomes part of a key.
    StatusItem* odd = add(QStringLiteral("Quillon/odd name"), 30);
    add(QStringLiteral("QuillonApp"), 30);
    ctrlDragToTheRightEnd(odd);
    reopen();
    add(QStringLiteral("Quillon/odd name"), 30);
    add(QStringLiteral("QuillonApp"), 30);
    EXPECT_EQ(names(), "QuillonApp Quillon/odd name");
}

TEST_F(StripStatusBarTest, RepaintsOnlyWhatChanged) {
    StatusItem* app = add(QStringLiteral("QuillonApp"), StatusItemLength::square);
    StatusItem* todo = add(QStringLiteral("QuillonModule-todo"), 80, QStringLiteral("  00:01"));
    StatusItem* motto = add(QStringLiteral("QuillonModule-motto"), StatusItemLength::variable, QStringLiteral("  hi"));
    StatusItem* left = add(QStringLiteral("QuillonModule-pomodoro"), 30);
    test::PaintRecorder paints(window());
    // The result is dropped on purpose: paints still due from building the strip must not be
    // counted with the first change.
    paints.paintedAfterChange();

    // A new title of a fixed-length item repaints that slot alone.
    todo->button()->setTitle(StatusItemTitle(QStringLiteral("  00:02")));
    EXPECT_EQ(paints.paintedAfterChange(), QRegion(bar->slotRect(todo).toAlignedRect()));

    // Writing the same values again repaints nothing.
    todo->button()->setTitle(StatusItemTitle(QStringLiteral("  00:02")));
    todo->setLength(80);
    todo->setVisible(true);
    // A tooltip is not drawn, so even a new one leaves the strip alone.
    app->button()->setToolTip(QStringLiteral("QuillonTodo"));
    EXPECT_TRUE(paints.paintedAfterChange().isEmpty());

    // A variable item that grows repaints itself and what moved left of it, not the right,
    // as long as the strip keeps its width (it has half a step of 32 px to spare).
    const QRect mottoBefore = bar->slotRect(motto).toAlignedRect();
    const QRect leftBefore = bar->slotRect(left).toAlignedRect();
    const QRect stripBefore = window()->geometry();
    motto->button()->setTitle(StatusItemTitle(QStringLiteral("  hi.")));
    ASSERT_GT(bar->slotRect(motto).width(), mottoBefore.width());
    // If the window grew, every slot would shift inside it and the items on the right would have
    // to be repainted as well. The rest of this check holds only for an unchanged width.
    ASSERT_EQ(window()->geometry(), stripBefore) << "grew by less than half a step";
    // Both the old and the new places count: the old ones have to be cleared and the new ones
    // drawn.
    const QRegion expected = QRegion(mottoBefore) + bar->slotRect(motto).toAlignedRect() + leftBefore +
                             bar->slotRect(left).toAlignedRect();
    const QRegion painted = paints.paintedAfterChange();
    // Painting somewhat more than expected is accepted here, as long as the two items on the right
    // stay untouched, which the next lines check.
    EXPECT_TRUE((expected - painted).isEmpty());
    EXPECT_FALSE(painted.intersects(bar->slotRect(todo).toAlignedRect()));
    EXPECT_FALSE(painted.intersects(bar->slotRect(app).toAlignedRect()));

    app->button()->setHighlighted(true);
    EXPECT_EQ(paints.paintedAfterChange(), QRegion(bar->slotRect(app).toAlignedRect()));
}

TEST_F(StripStatusBarTest, TemplateImagesAndPlainTitlesTakeTheInkOfTheAppearance) {
    QImage glyph(32, 32, QImage::Format_ARGB32_Premultiplied);
    glyph.fill(Qt::black);
    glyph.setDevicePixelRatio(2);  // 16 x 16
    StatusItem* item = add(QStringLiteral("QuillonApp"), StatusItemLength::square);
    // The flag marks a template: its colours are ignored and its shape is filled with the bar's
    // ink. The coloured image below has the flag off and keeps its red in both appearances.
    item->button()->setImage(StatusImage{glyph, true});
    QImage coloured(32, 32, QImage::Format_ARGB32_Premultiplied);
    coloured.fill(QColor(255, 0, 0));
    coloured.setDevicePixelRatio(2);
    StatusItem* other = add(QStringLiteral("QuillonModule-todo"), StatusItemLength::square);
    other->button()->setImage(StatusImage{coloured, false});

    // Grabs the window and reads the pixel at the middle of the slot. The slot is in points, so it
    // is scaled by the ratio of the grabbed picture.
    auto colourAt = [&](const StatusItem* target) {
        const QImage shot = window()->grab().toImage();
        const double ratio = shot.devicePixelRatio();
        return shot.pixelColor((bar->slotRect(target).center() * ratio).toPoint());
    };
    EXPECT_EQ(colourAt(item), barInkColor(BarAppearance::light));
    EXPECT_EQ(colourAt(other), QColor(255, 0, 0));

    QSignalSpy changed(bar.get(), &StatusBar::appearanceChanged);
    bar->setAppearance(BarAppearance::dark);
    bar->setAppearance(BarAppearance::dark);
    // Setting the same appearance twice signals once.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(colourAt(item), barInkColor(BarAppearance::dark));
    EXPECT_EQ(colourAt(other), QColor(255, 0, 0));
}

TEST_F(StripStatusBarTest, AMarqueeBandShowsWhatTheWholePictureShowedAndAMoveRepaintsOnlyItsWindow) {
    // Built for the pixel ratio of this window, so that whole columns of the band fall on whole
    // pixels of the screen.
    const test::MarqueeBandSample sample(window()->devicePixelRatioF());
    const double ratio = sample.ratio;
    const auto pixels = [&sample](double points) { return sample.pixels(points); };
    const QImage& segment = sample.segment;
    const QImage& still = sample.still;
    const StatusMarquee& band = sample.band;

    // Two items of equal width show the same content in different ways: this one gets finished
    // pictures, the other a still picture with a band running over it. Their slots must match
    // pixel for pixel.
    StatusItem* whole = add(QStringLiteral("QuillonModule-todo"), 90);
    StatusItem* running = add(QStringLiteral("QuillonModule-motto"), 90);
    ASSERT_TRUE(running->button()->supportsMarquee());
    EXPECT_TRUE(bar->reportsHover()) << "enter and exit come from the strip's own events";
    running->button()->setImage(StatusImage{still, true});
    running->button()->setMarquee(band);
    // Cuts an item's slot out of a grab of the window at full height, so pictures of equally wide
    // slots have the same size.
    auto slotPixels = [&](const StatusItem* item) {
        const QImage shot = window()->grab().toImage();
        const QRectF slot = bar->slotRect(item);
        return shot.copy(QRect(pixels(slot.x()), 0, pixels(slot.width()), shot.height()));
    };
    auto check = [&](int column) {
        // The picture a bar without a marquee gets: the copies drawn into it.
        QImage baked = still.copy();
        QPainter painter(&baked);
        // The band's window is given in device pixels, while the painter works in points on an
        // image with a pixel ratio; hence the division. The clip keeps the copies from running out
        // over the still part.
        painter.setClipRect(QRectF(band.window.x() / ratio, band.window.y() / ratio, band.window.width() / ratio,
                                   band.window.height() / ratio));
        painter.drawImage(QPointF(column / ratio, 1), segment);
        // The second copy follows one period to the right and fills the gap that opens as the
        // first one leaves on the left.
        painter.drawImage(QPointF((column + band.period) / ratio, 1), segment);
        painter.end();
        whole->button()->setImage(StatusImage{baked, true});
        running->button()->setMarqueeColumn(column);
        EXPECT_EQ(slotPixels(whole), slotPixels(running)) << "column " << column;
    };
    // From the starting column the band runs left. The odd distances, in device pixels, catch
    // rounding that a step of whole points would not show.
    for (int column : {pixels(20), pixels(20) - 7, pixels(20) - 33, pixels(20) - 59}) check(column);

    // A move repaints the band's window alone.
    test::PaintRecorder paints(window());
    paints.paintedAfterChange();
    // One device pixel to the left, the smallest move there is.
    running->button()->setMarqueeColumn(running->button()->marqueeColumn() - 1);
    // The picture is 80 points wide in a slot of 90, which leaves 5 on each side; with the
    // window's own 20 that makes 25. Downwards it is 1 + 1 = 2.
    const QRectF slot = bar->slotRect(running);
    const QRegion painted = paints.paintedAfterChange();
    ASSERT_FALSE(painted.isEmpty());
    // The 80 x 22 picture is centred in the 90 x 24 slot: the window is 25 points in and 2 down.
    EXPECT_EQ(painted, QRegion(QRectF(slot.x() + 25, 2, 50, 20).toAlignedRect()));
    EXPECT_TRUE(paints.paintedAfterChange().isEmpty());

    // Another appearance tints the band again: it still matches the whole picture, in the new ink.
    bar->setAppearance(BarAppearance::dark);
    check(pixels(20) - 13);
    const QImage shot = slotPixels(running);
    bool darkInk = false;
    // Scans one row at half height for a light pixel. One is enough, since the exact match with
    // the whole picture was checked just before.
    for (int x = pixels(30); x < pixels(60) && !darkInk; ++x) {
        darkInk = shot.pixelColor(x, pixels(12)).lightness() > 128;
    }
    EXPECT_TRUE(darkInk) << "light text on the dark bar";

    // Without a band the item shows its picture alone.
    running->button()->setMarquee(std::nullopt);
    whole->button()->setImage(StatusImage{still, true});
    EXPECT_EQ(slotPixels(whole), slotPixels(running));
}

TEST_F(StripStatusBarTest, ContentViewsSitInTheirSlotAndLeaveThePointerToTheStrip) {
    StatusItem* app = add(QStringLiteral("QuillonApp"), 30);
    StatusItem* motto = add(QStringLiteral("QuillonModule-motto"), 60);
    // Created without a parent: setContentView makes the strip's window its parent, so the test
    // does not delete it.
    auto* view = new QWidget;
    motto->button()->setContentView(view);
    EXPECT_EQ(view->parentWidget(), window());
    EXPECT_EQ(view->geometry(), bar->slotRect(motto).toAlignedRect());
    EXPECT_TRUE(view->isVisible());
    // Without this attribute the view would take the mouse events over its slot, and the strip
    // could report no click or hover for the item.
    EXPECT_TRUE(view->testAttribute(Qt::WA_TransparentForMouseEvents));

    motto->setLength(90);  // follows its slot
    EXPECT_EQ(view->geometry(), bar->slotRect(motto).toAlignedRect());
    motto->setVisible(false);
    EXPECT_FALSE(view->isVisible());
    motto->setVisible(true);

    int clicks = 0;
    QObject::connect(motto->button(), &StatusButton::clicked, [&] { ++clicks; });
    QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, centreOf(motto));
    // The click landed on the view's area and still reached the item.
    EXPECT_EQ(clicks, 1);

    // Replacing the view deletes the old one.
    QPointer<QWidget> old = view;
    motto->button()->setContentView(new QWidget);
    // The deletion may wait for the event loop, so the test gives it up to a second. The QPointer
    // turns null once the widget is gone, which makes it possible to look without touching a dead
    // object.
    EXPECT_TRUE(QTest::qWaitFor([&] { return old.isNull(); }, 1000));
    EXPECT_TRUE(old.isNull());
    EXPECT_TRUE(bar->isShown(app));
}

TEST_F(StripStatusBarTest, RemovingTheLastItemHidesTheStripAndGivesTheBandBack) {
    StatusItem* app = add(QStringLiteral("QuillonApp"), 30);
    EXPECT_TRUE(window()->isVisible());
    bar->removeItem(app);
    bar->removeItem(app);  // a second removal is ignored
    EXPECT_FALSE(window()->isVisible());
    EXPECT_TRUE(bar->orderedItems().isEmpty());
    // With the strip hidden, the 24 px it had taken from the visible frame are available to other
    // windows again.
    EXPECT_EQ(bar->mainScreen()->visibleFrame.top(), bar->mainScreen()->frame.top());
}

}  // namespace
}  // namespace quillon
