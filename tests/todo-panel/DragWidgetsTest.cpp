// Real drags on widgets, offscreen: mouse events on a list of row widgets move the
// card, the neighbours slide aside on the frame clock, the overlay draws the
// floating copy inside the visible list, and the order is saved after the landing.
#include <QImage>
#include <QMouseEvent>
#include <QTest>

#include "platform/motion/FakeFrameClock.h"
#include "tests/todo-panel/DragMouse.h"
#include "tests/todo-panel/DragStoreFixture.h"
#include "tests/todo-panel/DragTestList.h"
#include "todo-panel/drag/view/TodoDragOverlay.h"

using namespace quillon;
using namespace quillon::test;

namespace {

// A title: takes the press and counts a click on the release over it.
class ClickableTitle final : public QWidget {
public:
    using QWidget::QWidget;
    int clicks = 0;

protected:
    // QWidget ignores presses by default, and Qt then offers an ignored press to the parent.
    // Accepting it here makes the title the press's receiver instead of the card beneath it.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (rect().contains(event->position().toPoint())) ++clicks;
    }
};

// Two fake clocks drive these tests: `frameClock` moves the row slides, while `time` runs the
// landing, the save after it and the edge scrolling. Advancing one leaves the other still, so each
// phase can be checked alone.
class DragWidgetsTest : public DragStoreTest {
protected:
    // Declaration order matters, because members are destroyed in reverse: the list goes before
    // the shifts it refers to, and the shifts before their frame clock.
    FakeFrameClock frameClock;
    std::unique_ptr<TodoRowShifts> shifts;
    std::unique_ptr<DragTestList> widgets;
    // Owned by the panel as its child widget, so it dies with `widgets` and must not be deleted
    // here.
    TodoDragOverlay* overlay = nullptr;

    // `open` comes first because the shifts, list and overlay are all built on its controller. The
    // overlay is added before `show()`, which shows existing children along with the panel. The
    // last relayout reports the frames again once the window is exposed.
    void openWidgets(const TodoSnapshot& snapshot, int listHeight = 300) {
        open(snapshot, false);
        shifts = std::make_unique<TodoRowShifts>(*controller, host, frameClock);
        widgets = std::make_unique<DragTestList>(*store, *controller, *shifts, listHeight);
        overlay = new TodoDragOverlay(*controller, frameClock, &widgets->panel);
        overlay->setList(widgets.get());
        widgets->panel.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&widgets->panel));
        widgets->relayout();
    }

    // A failed ASSERT here leaves only this helper, not the calling test, so a test that goes on
    // to read the drag has to assert it first.
    void drag(const TodoDragAnchor& anchor, int travel, bool releaseAtEnd = true, int step = 10) {
        DragTestRow* row = widgets->row(anchor);
        ASSERT_NE(row, nullptr);
        mouse.drag(row, travel, releaseAtEnd, step);
    }
    void moveTo(int travel) { mouse.moveTo(travel); }
    void releaseAt(int travel) { mouse.releaseAt(travel); }

    // A new QImage holds undefined pixels; after the transparent fill, an alpha above 0 can only
    // come from the overlay's own drawing.
    QImage overlayPicture() {
        QImage image(widgets->panel.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        overlay->render(&image);
        return image;
    }

    DragMouse mouse;
};

}  // namespace

TEST_F(DragWidgetsTest, MouseDragOfTheThirdTodoAboveTheFirstIsSaved) {
    openWidgets(dragSnapshot(4));
    drag(TodoDragAnchor::row(dragID(3)), -110, false);
    ASSERT_TRUE(controller->state().drag);
    EXPECT_EQ(controller->state().parentDropIndex, 0);
    EXPECT_EQ(cursor.pushes, 1);

    // The first two rows slide down by a row over 0.18 s; the held row is drawn transparent.
    EXPECT_TRUE(widgets->row(TodoDragAnchor::row(dragID(3)))->transparent);
    // Half of the 0.18 s slide, so row 1 must be strictly between its old top, 0, and its new one,
    // 50. The next advance brings the total to 0.29 s, past the end.
    frameClock.advance(0.09);
    const int halfway = widgets->row(TodoDragAnchor::row(dragID(1)))->y();
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 50);
    frameClock.advance(0.2);
    EXPECT_EQ(widgets->row(TodoDragAnchor::row(dragID(1)))->y(), 50);
    EXPECT_EQ(widgets->row(TodoDragAnchor::row(dragID(2)))->y(), 100);

    releaseAt(-110);
    EXPECT_TRUE(controller->state().dragIsSettling);
    EXPECT_TRUE(overlay->isLanding());
    time.advance(0.25);
    EXPECT_EQ(ids(savedSnapshot().active), (QList<QUuid>{dragID(3), dragID(1), dragID(2), dragID(4)}));
    EXPECT_FALSE(controller->state().inProgress());
    EXPECT_EQ(cursor.pops, 1);
    // The rebuilt rows stand at their new places at once.
    EXPECT_EQ(widgets->row(TodoDragAnchor::row(dragID(1)))->y(), 50);
    // The frame clock has not moved since the release, so row 1 is at 50 through the rebuild's
    // resting frames and not through a slide that was still running.
    EXPECT_FALSE(shifts->isAnimating());
}

TEST_F(DragWidgetsTest, ATitleStillTakesClicksButADraggedTitleIsNoClick) {
    openWidgets(dragSnapshot(3));
    // A title over the second card, as the list puts it there, with the gesture passing presses on.
    auto* title = new ClickableTitle(widgets->row(TodoDragAnchor::row(dragID(2))));
    title->setGeometry(24, 10, 200, 30);
    title->show();
    TodoDragGesture::forTask(title, &widgets->panel, *controller, *store, dragID(2), TodoDragGesture::kContentDistance);

    // Four points in a single step stay below the drag distance, so the release reaches the title
    // and counts.
    mouse.drag(title, 4, true, 4);
    EXPECT_EQ(title->clicks, 1);
    EXPECT_EQ(host.began, 0);

    mouse.drag(title, 30, false);
    ASSERT_TRUE(controller->state().drag);
    // The pointer is inside the title's rect again, so a release that got through would raise the
    // count to 2.
    mouse.releaseAt(0);  // back over the title when let go
    EXPECT_EQ(title->clicks, 1) << "the release ended the drag";
    time.advance(0.25);
}

TEST_F(DragWidgetsTest, HidingTheLiftedRowDoesNotEndTheGesture) {
    openWidgets(dragSnapshot(3));
    DragTestRow* row = widgets->row(TodoDragAnchor::row(dragID(1)));
    mouse.drag(row, 40, false);
    ASSERT_TRUE(controller->state().drag);
    row->hide();  // as a list may do with the row it lifts
    mouse.moveTo(60);
    EXPECT_FALSE(controller->state().dragIsSettling);
    EXPECT_EQ(controller->state().drag->translationY, 60);
    // At 60 the card covers 60 to 110, over a row's height from its start but well short of two,
    // so it lands between the other two rows.
    mouse.releaseAt(60);
    time.advance(0.25);
    EXPECT_EQ(ids(savedSnapshot().active), (QList<QUuid>{dragID(2), dragID(1), dragID(3)}));
}

TEST_F(DragWidgetsTest, ASmallWiggleIsNoDrag) {
    openWidgets(dragSnapshot(3));
    drag(TodoDragAnchor::row(dragID(2)), 5, true, 5);
    EXPECT_EQ(host.began, 0);
    time.advance(1);
    EXPECT_EQ(ids(savedSnapshot().active), (QList<QUuid>{dragID(1), dragID(2), dragID(3)}));
}

TEST_F(DragWidgetsTest, TheOverlayDrawsTheCopyOnlyInsideTheVisibleList) {
    openWidgets(dragSnapshot(4));
    drag(TodoDragAnchor::row(dragID(2)), -200, false);  // far above, into the header band
    ASSERT_TRUE(controller->state().drag);
    const TodoDragOverlayContent content = overlay->content();
    ASSERT_TRUE(content.preview);
    // Row 2 rests at 62 + 50 = 112 in the panel; 200 up would put it at -88, so the copy is held
    // at the list's top, 62.
    EXPECT_EQ(*content.preview, QRectF(0, 62, 404, 50)) << "pinned to the list's top edge";
    EXPECT_FALSE(content.picture.isNull());
    ASSERT_TRUE(content.slot);
    // The slot is the 50-point row at 62, inset by 16 at each side and 2.5 above and below: 404 -
    // 32 = 372 wide, 50 - 5 = 45 high.
    EXPECT_EQ(*content.slot, QRectF(16, 64.5, 372, 45));

    const QImage picture = overlayPicture();
    EXPECT_EQ(qAlpha(picture.pixel(200, 30)), 0) << "nothing over the header";
    EXPECT_GT(qAlpha(picture.pixel(200, 87)), 0) << "the floating card";
    // Four rows end at 62 + 200 = 262, so y 300 is inside the visible list but below its last row.
    EXPECT_EQ(qAlpha(picture.pixel(200, 300)), 0) << "nothing where no feedback is";
    releaseAt(-200);
}

TEST_F(DragStoreTest, WithoutAViewportFrameThereIsNoOverlay) {
    open(dragSnapshot(3));
    FakeFrameClock frameClock;
    QWidget panel;
    panel.resize(404, 362);
    TodoDragOverlay overlay(*controller, frameClock, &panel);
    pressAndMove(2, {-100});
    // Shows that there is a copy to draw, so the blank picture below is due to the removed
    // viewport frame and not to a drag that never began.
    ASSERT_TRUE(overlay.content().preview);

    TodoDragFrames frames = controller->frames();
    frames.remove(TodoDragAnchor::viewport());
    controller->setFrames(frames);
    EXPECT_TRUE(overlay.content().viewport.isEmpty());
    QImage image(panel.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    overlay.render(&image);
    for (int y = 0; y < image.height(); y += 4) {
        for (int x = 0; x < image.width(); x += 4) ASSERT_EQ(qAlpha(image.pixel(x, y)), 0) << x << "," << y;
    }
}

TEST_F(DragWidgetsTest, EscapeMidDragSendsTheCardHomeAndTheReleaseSavesNothing) {
    openWidgets(dragSnapshot(4));
    drag(TodoDragAnchor::row(dragID(1)), 120, false);
    ASSERT_EQ(controller->state().parentDropIndex, 2);
    host.escape();
    frameClock.advance(0.3);
    EXPECT_EQ(widgets->row(TodoDragAnchor::row(dragID(2)))->y(), 50) << "rows slid home";
    // This move comes before the controller's time has advanced, while the card is still on its
    // way home; the release follows after 0.25 s. Neither may revive the drag or change the order.
    moveTo(140);
    time.advance(0.25);
    releaseAt(140);
    time.advance(1);
    EXPECT_EQ(ids(savedSnapshot().active), (QList<QUuid>{dragID(1), dragID(2), dragID(3), dragID(4)}));
    EXPECT_EQ(cursor.pushes, cursor.pops);
}

TEST_F(DragWidgetsTest, HoldingACardAtTheBottomEdgeScrollsTheListUntilRelease) {
    openWidgets(dragSnapshot(12));
    drag(TodoDragAnchor::row(dragID(2)), 210, false);  // the pointer 14 above the list's bottom
    ASSERT_TRUE(controller->state().drag);
    time.advance(0.1);
    // 50 points in 0.1 s and 100 more in the next 0.2 s are a steady 500 per second. Twelve rows
    // in a 300-point list can scroll by 300, so 150 is not the end of the range.
    EXPECT_EQ(widgets->bar()->value(), 50);
    time.advance(0.2);
    EXPECT_EQ(widgets->bar()->value(), 150);
    releaseAt(210);
    time.advance(1);
    EXPECT_EQ(widgets->bar()->value(), 150);
    // Scrolling adds to the travel: the card's top ends at 50 + 210 + 150 = 410 in the content,
    // nearest the place starting at 400, which is index 8.
    EXPECT_EQ(ids(store->snapshot().active).indexOf(dragID(2)), 8);
}

TEST_F(DragWidgetsTest, ReducedMotionMovesRowsAtOnce) {
    host.reduced = true;
    openWidgets(dragSnapshot(3));
    drag(TodoDragAnchor::row(dragID(3)), -60, false);
    // The frame clock is never advanced in this test, so row 2 can only have reached 100 without a
    // slide.
    EXPECT_EQ(widgets->row(TodoDragAnchor::row(dragID(2)))->y(), 100) << "no slide";
    EXPECT_FALSE(shifts->isAnimating());
    releaseAt(-60);
    time.advance(0.15);
    EXPECT_EQ(ids(savedSnapshot().active), (QList<QUuid>{dragID(1), dragID(3), dragID(2)}));
}

TEST_F(DragWidgetsTest, ASubtaskDraggedPastItsTodoIsOutlinedAndStaysInside) {
    openWidgets(dragSnapshot(2, std::nullopt, 2), 400);
    // A copy taken before the drag, so its subtask ids keep the original order for the comparison
    // at the end.
    const TodoItem parent = item(2);
    // Each card is 50 + 2 × 30 = 110 high, so this subtask rests at 110 + 50 + 30 = 190. Moving up
    // 150 takes it to 40, inside the first card and above its parent's top at 110.
    drag(TodoDragAnchor::child(parent.id, parent.subtasks[1].id), -150, false);
    ASSERT_TRUE(controller->state().childDrag);
    EXPECT_TRUE(controller->scene().childAtBoundary());
    EXPECT_TRUE(overlay->content().outline);
    releaseAt(-150);
    time.advance(0.25);
    const TodoSnapshot saved = savedSnapshot();
    EXPECT_EQ(ids(saved.active), (QList<QUuid>{dragID(1), dragID(2)}));
    // The subtask stops at the first place within its own to-do, so the two subtasks swap while
    // the order of the to-dos stays the same.
    EXPECT_EQ(ids(saved.active[1].subtasks), (QList<QUuid>{parent.subtasks[1].id, parent.subtasks[0].id}));
}
