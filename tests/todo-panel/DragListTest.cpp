// Drags on the real list page, with mouse events going through the panel's window the
// way the display server sends them: sort grips and titles lift cards and subtask rows,
// neighbours make room, the order is saved after the landing, a title click still
// renames, and a card held at the list's bottom edge scrolls the list.
#include <QScrollArea>
#include <QScrollBar>

#include "ListFixture.h"
#include "todo-panel/card/TodoSortGrip.h"
#include "todo-panel/card/TodoSubtaskRow.h"
#include "todo-panel/card/TodoTaskCard.h"
#include "todo-panel/card/TodoTitleView.h"
#include "todo-panel/card/TodoSubtaskTitle.h"
#include "todo-panel/drag/TodoDragFeature.h"
#include "todo-panel/drag/TodoDragInstall.h"
#include "todo-panel/drag/controller/TodoDragController.h"
#include "todo-panel/drag/view/TodoDragOverlay.h"

namespace quillon::listtest {
namespace {

// Press, moves and release sent to the top-level window, which routes them to the
// widget under the pointer and keeps them there until the release.
class WindowMouse {
public:
    void press(QWidget* target) {
        top_ = target->window();
        start_ = target->mapTo(top_, QPointF(target->rect().center()));
        send(QEvent::MouseButtonPress, start_, Qt::LeftButton, Qt::LeftButton);
    }
    // Moves in steps of 6 until the pointer is `travel` below (negative: above) the press.
    void moveTo(double travel) {
        const double stride = travel < at_ ? -6 : 6;
        while (std::abs(travel - at_) > 6) {
            at_ += stride;
            send(QEvent::MouseMove, start_ + QPointF(0, at_), Qt::NoButton, Qt::LeftButton);
        }
        at_ = travel;
        send(QEvent::MouseMove, start_ + QPointF(0, at_), Qt::NoButton, Qt::LeftButton);
    }
    void release() {
        send(QEvent::MouseButtonRelease, start_ + QPointF(0, at_), Qt::LeftButton, Qt::NoButton);
        at_ = 0;
        settle();
    }

private:
    void send(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, top_->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(top_->windowHandle(), &event);
    }

    QWidget* top_ = nullptr;
    QPointF start_;
    double at_ = 0;
};

class DragListTest : public ListTest {
protected:
    TodoDragFeature* drag = nullptr;
    WindowMouse mouse;

    void SetUp() override {
        ListTest::SetUp();
        drag = &installTodoDrag(*view, time, list.page);
        settle();
    }

    TodoTaskCard* card(const QUuid& id) const { return list.page->card(id); }
    // `count` to-dos in a 360-point panel that scrolls, sorting on; their ids in list order.
    QList<QUuid> sortingLongList(int count) {
        QList<QUuid> ids;
        for (int i = 1; i <= count; ++i) ids.append(add(QStringLiteral("待办 %1").arg(i)));
        store->hideMenuBarTitle();
        sizing.setMaximumHeight(360);
        view->resize(PopoverView::kWidth, 360);
        controller->startSorting();
        settle();
        return ids;
    }
    // How far apart two cards' tops are, in the view.
    double distance(const QUuid& from, const QUuid& to) const {
        return card(to)->mapTo(view.get(), QPoint(0, 0)).y() - card(from)->mapTo(view.get(), QPoint(0, 0)).y();
    }
    QList<QUuid> storedOrder() {
        QList<QUuid> ids;
        for (const TodoItem& i : stored().active) ids.append(i.id);
        return ids;
    }
};

TEST_F(DragListTest, AGripLiftsTheThirdCardAboveTheFirstAndTheOrderIsSaved) {
    const QUuid a = add(QStringLiteral("写周报")), b = add(QStringLiteral("买菜")), c = add(QStringLiteral("回邮件"));
    store->hideMenuBarTitle();  // no to-do is pinned to the top
    controller->startSorting();
    settle();
    const double rise = distance(c, a);  // negative: a is above c
    const int restingB = card(b)->y();

    mouse.press(card(c)->grip());
    mouse.moveTo(rise - 4);
    EXPECT_TRUE(drag->controller().state().drag);
    EXPECT_EQ(controller->state().drag, TodoPanelDrag::task(c));
    EXPECT_FALSE(card(c)->isVisible()) << "the lifted card is left empty in place";
    EXPECT_TRUE(drag->overlay().content().preview);
    time.advance(0.5);  // (nothing depends on the timers while held)
    mouse.release();
    time.advance(0.25);
    EXPECT_EQ(storedOrder(), (QList<QUuid>{c, a, b}));
    settle();
    EXPECT_TRUE(card(c)->isVisible());
    EXPECT_GT(card(b)->y(), restingB) << "b now stands one card lower, unshifted";
    EXPECT_FALSE(drag->controller().state().inProgress());
}

TEST_F(DragListTest, ATitleDragsOutsideSortModeAndAClickOnItStillRenames) {
    const QUuid a = add(QStringLiteral("写周报")), b = add(QStringLiteral("买菜"));
    store->hideMenuBarTitle();
    settle();
    mouse.press(card(b)->title());
    mouse.moveTo(distance(b, a) - 2);
    ASSERT_TRUE(drag->controller().state().drag);
    mouse.release();
    time.advance(0.25);
    EXPECT_EQ(storedOrder(), (QList<QUuid>{b, a}));
    EXPECT_FALSE(controller->state().draft) << "a dragged title is no click";

    settle();
    click(card(a)->title());
    settle();
    ASSERT_TRUE(controller->state().draft);
    EXPECT_EQ(controller->state().draft->kind, Draft::Kind::rename);
}

TEST_F(DragListTest, TheMenuBarTodoStaysButItsSubtasksReorderAmongThemselves) {
    const QUuid a = add(QStringLiteral("写周报"));  // selected: shown in the menu bar, listed first
    add(QStringLiteral("买菜"));
    const QUuid s1 = addSubtask(a, QStringLiteral("一")), s2 = addSubtask(a, QStringLiteral("二")),
                s3 = addSubtask(a, QStringLiteral("三"));
    controller->startSorting();
    settle();
    mouse.press(card(a)->grip());
    mouse.moveTo(120);
    EXPECT_FALSE(drag->controller().state().inProgress()) << "the menu-bar to-do is not dragged";
    mouse.release();

    TodoSubtaskRow* third = card(a)->subtaskRow(s3);
    ASSERT_NE(third, nullptr);
    mouse.press(third->grip());
    mouse.moveTo(-400);  // far above its to-do
    ASSERT_TRUE(drag->controller().state().childDrag);
    EXPECT_TRUE(drag->controller().scene().childAtBoundary());
    mouse.release();
    time.advance(0.25);
    const TodoSnapshot saved = stored();
    EXPECT_EQ(saved.active[0].id, a);
    QList<QUuid> order;
    for (const TodoSubitem& s : saved.active[0].subtasks) order.append(s.id);
    EXPECT_EQ(order, (QList<QUuid>{s3, s1, s2}));
}

TEST_F(DragListTest, ACardHeldAtTheBottomEdgeScrollsTheListUntilItIsLetGo) {
    const QList<QUuid> ids = sortingLongList(14);
    QScrollBar* bar = list.page->scrollArea()->verticalScrollBar();
    ASSERT_TRUE(list.page->scrollingEnabled());
    ASSERT_EQ(bar->value(), 0);

    const QRectF viewport = drag->controller().frames().value(TodoDragAnchor::viewport());
    QWidget* grip = card(ids[1])->grip();
    const double pointer = grip->mapTo(view.get(), QPointF(grip->rect().center())).y();
    mouse.press(grip);
    mouse.moveTo(viewport.bottom() - 10 - pointer);
    ASSERT_TRUE(drag->controller().state().drag);
    time.advance(0.1);
    settle();
    const int first = bar->value();
    EXPECT_GT(first, 0);
    time.advance(0.3);
    settle();
    EXPECT_GT(bar->value(), first);

    mouse.release();
    const int atRelease = bar->value();
    time.advance(1);
    settle();
    EXPECT_EQ(bar->value(), atRelease) << "no scrolling once let go";
    EXPECT_GT(storedOrder().indexOf(ids[1]), 5) << "dropped among the rows scrolled into view";
}

TEST_F(DragListTest, ACardCarriedDownAcrossCardsNotBuiltAtFirstLandsUnderThePointer) {
    const QList<QUuid> ids = sortingLongList(80);
    QScrollBar* bar = list.page->scrollArea()->verticalScrollBar();
    const qsizetype builtAtFirst = list.page->cards().size();
    ASSERT_LT(builtAtFirst, 30);
    ASSERT_EQ(card(ids[50]), nullptr);

    const QRectF viewport = drag->controller().frames().value(TodoDragAnchor::viewport());
    QWidget* grip = card(ids[1])->grip();
    const double grabbedAt = grip->mapTo(card(ids[1]), QPointF(grip->rect().center())).y();
    const double pointer = grip->mapTo(view.get(), QPointF(grip->rect().center())).y();
    mouse.press(grip);
    const double held = viewport.bottom() - 10;
    mouse.moveTo(held - pointer);
    ASSERT_TRUE(drag->controller().state().drag);
    // Held at the bottom edge until the fiftieth card has scrolled past.
    for (int tick = 0; tick < 400 && bar->value() < list.page->cardSlot(ids[50]).top(); ++tick) {
        time.advance(0.05);
        settle();
    }
    ASSERT_GE(bar->value(), list.page->cardSlot(ids[50]).top());
    mouse.release();
    time.advance(1);
    settle();

    const int landed = storedOrder().indexOf(ids[1]);
    EXPECT_GT(landed, 50);
    // It rests where it was let go: the pointer's height in the card as when it was grabbed.
    const QRect frame = list.page->cardFrame(ids[1]);
    const double top = list.page->mapTo(view.get(), frame.topLeft()).y();
    EXPECT_NEAR(top, held - grabbedAt, frame.height() / 2.0 + 1);
    ASSERT_NE(card(ids[1]), nullptr);
    EXPECT_TRUE(card(ids[1])->isVisible());
    EXPECT_LT(list.page->cards().size(), 30);

    // Scrolled up, the cards scrolled in are those that scrolled out, now showing other
    // to-dos; one of them drags its own to-do one place up.
    QHash<TodoTaskCard*, QUuid> before;
    for (TodoTaskCard* built : list.page->cards()) before.insert(built, built->item().id);
    bar->setValue(bar->value() - 600);
    settle();
    const QList<QUuid> order = storedOrder();
    const QUuid moved = order[landed - 15], above = order[landed - 16];
    ASSERT_NE(card(moved), nullptr);
    ASSERT_NE(card(above), nullptr);
    ASSERT_TRUE(before.contains(card(moved)) && before.value(card(moved)) != moved) << "a card reused";
    mouse.press(card(moved)->grip());
    mouse.moveTo(distance(moved, above) * 0.75);
    ASSERT_TRUE(drag->controller().state().drag);
    EXPECT_EQ(controller->state().drag, TodoPanelDrag::task(moved));
    mouse.release();
    time.advance(1);
    settle();
    EXPECT_EQ(storedOrder().indexOf(moved), landed - 16);
    EXPECT_EQ(storedOrder().indexOf(above), landed - 15);
}

}  // namespace
}  // namespace quillon::listtest
