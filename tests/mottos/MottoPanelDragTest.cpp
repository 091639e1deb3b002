// Dragging mottos within and between the two regions of the motto panel: the drop
// place, Escape and other ends of a drag, the floating copy, the insertion line, and
// auto-scroll near the list's edges.
#include <QGuiApplication>
#include <QWindow>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>

#include "motto-panel/MottoDragPreview.h"
#include "tests/mottos/MottoPanelFixture.h"
#include "ui-kit/controls/PanelSortGrip.h"

using namespace quillon;
using namespace quillon::test;

namespace {

// The tests drive a drag in three ways: mouse events sent straight to a widget, mouse events
// through the window, and direct calls to the controller where only its reckoning matters.
// Positions given to the controller are in the panel's coordinates, which is why above() and
// pointerAtBottomOf() map rows to the view.
class MottoPanelDragTest : public MottoPanelFixture {
protected:
    // Presses `widget` at its centre, moves by `dy` in steps, and (unless told not to) releases.
    void drag(QWidget* widget, int dy, bool release = true) {
        const QPoint local = widget->rect().center();
        const QPoint global = widget->mapToGlobal(local);
        send(widget, QEvent::MouseButtonPress, local, global, Qt::LeftButton);
        const int steps = 4;
        for (int step = 1; step <= steps; ++step) {
            // Multiplying before dividing makes the last step land exactly on dy: for 10 the
            // offsets are 2, 5, 7 and 10.
            const QPoint offset(0, dy * step / steps);
            send(widget, QEvent::MouseMove, local + offset, global + offset, Qt::LeftButton);
        }
        // Without the release the drag stays open, so a test can look at its state midway and then
        // end it by its own means.
        if (release) {
            send(widget, QEvent::MouseButtonRelease, local + QPoint(0, dy), global + QPoint(0, dy), Qt::NoButton);
        }
        settle();
    }
    // The event goes directly to the widget, past the window's own choice of target. Local and
    // global points are passed separately, and `buttons` holds what is still pressed after the
    // event, so a release passes NoButton.
    void send(QWidget* widget, QEvent::Type type, QPoint local, QPoint global, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(local), QPointF(global), Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &event);
    }
    // The pointer's y, in the panel, at the vertical middle of the gap above row `n`.
    double above(int n) { return row(n)->mapTo(view.get(), QPoint(0, 0)).y() - 1; }
    // Two pixels above the row's lower edge: still inside the row but below its middle, so the
    // drop place is after it.
    double pointerAtBottomOf(int n) { return row(n)->mapTo(view.get(), QPoint(0, row(n)->height() - 2)).y(); }
};

// Two mottos in each region. Drop targets are named by region and index, so "hidden-1" is the gap
// between C and D and "hidden-2" the end of the hidden region.
MottoSnapshot fourMottos() {
    return snapshotOf({motto(1, "A"), motto(2, "B"), motto(3, "C", MottoRegion::hidden), motto(4, "D", MottoRegion::hidden)});
}

TEST_F(MottoPanelDragTest, ARowDraggedAcrossTheDividerLandsInTheOtherRegion) {
    open(fourMottos());
    // From A's grip to just above D: the hidden region, before D.
    const int dy = int(above(4) - row(1)->grip()->mapTo(view.get(), row(1)->grip()->rect().center()).y());
    drag(row(1)->grip(), dy, false);
    ASSERT_TRUE(controller->drag());
    EXPECT_EQ(dragsBegan, 1);
    // C has index 0 in the hidden region and D index 1, so a drop just above D is slot 1.
    EXPECT_EQ(controller->dropTarget(), std::optional<QString>(QStringLiteral("hidden-1")));
    EXPECT_TRUE(list().dragHint()->isVisible());
    EXPECT_EQ(list().dragHint()->text(), QStringLiteral("松开后保存 · Esc 取消"));
    ASSERT_NE(list().insertionMarker(), nullptr);
    EXPECT_TRUE(list().insertionMarker()->isVisible());
    EXPECT_TRUE(row(1)->isConcealed());  // its place is kept, unseen
    EXPECT_TRUE(row(1)->isVisible());    // and it keeps the gesture
    // The closed hand is an override cursor for the whole application. It has to be taken off
    // again when the drag ends, which the last line of this test checks.
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::ClosedHandCursor);
    EXPECT_TRUE(view->dragPreview()->isVisible());
    EXPECT_EQ(view->dragPreview()->row()->item().id, mottoID(1));

    // Only the global point carries the place of the release; the local one is left at zero.
    send(row(1)->grip(), QEvent::MouseButtonRelease, {}, row(1)->grip()->mapToGlobal(QPoint(10, 15 + dy)), Qt::NoButton);
    settle();
    EXPECT_FALSE(controller->drag());
    EXPECT_EQ(listed(MottoRegion::displayed), std::vector<std::string>{"B"});
    EXPECT_EQ(listed(MottoRegion::hidden), (std::vector<std::string>{"C", "A", "D"}));
    EXPECT_EQ(events().back(), "move(_:to:at:).saved");
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(MottoPanelDragTest, AListMadeAgainInOnePassStillDrags) {
    // B is archived already, so A is the only motto listed and archiving it empties the list.
    open(snapshotOf({motto(1, "A"), motto(2, "B", MottoRegion::hidden, Date(799000000.0))}));
    // The last motto archived and brought back at once: the list is made again before the
    // old one is gone.
    store->archive(item(QStringLiteral("A")));
    store->undo();
    settle();
    // The row is looked up again here, after the list was rebuilt; a drag from it must still reach
    // the controller.
    drag(row(1)->grip(), 100);
    EXPECT_EQ(dragsBegan, 1);
}

TEST_F(MottoPanelDragTest, TheLineHangsAboveTheRowTheMottoWouldGoBefore) {
    open(fourMottos());
    // The first updateDrag starts the drag by itself, so no mouse press is needed.
    controller->updateDrag(item(QStringLiteral("A")), 0, above(4));
    QWidget* marker = list().insertionMarker();
    const QPoint rowTop = row(4)->mapTo(marker->parentWidget(), QPoint(0, 0));
    // Starting 2 above the row's top and 5 high, the marker is centred on the row's upper edge.
    EXPECT_EQ(marker->geometry().top(), rowTop.y() - 2);
    EXPECT_EQ(marker->height(), 5);
    // Past the last row of a region it hangs from the region's end strip.
    controller->updateDrag(item(QStringLiteral("A")), 0, pointerAtBottomOf(4));
    // The region holds C and D, so slot 2 is after both and there is no row left to hang from.
    EXPECT_EQ(controller->dropTarget(), std::optional<QString>(QStringLiteral("hidden-2")));
    QWidget* tail = list().tail(MottoRegion::hidden);
    EXPECT_EQ(marker->geometry().top(), tail->mapTo(marker->parentWidget(), QPoint(0, 0)).y() - 2);
    // The add control takes no clicks during the drag.
    EXPECT_TRUE(list().addButton()->testAttribute(Qt::WA_TransparentForMouseEvents));
    controller->escape();
    EXPECT_FALSE(list().addButton()->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST_F(MottoPanelDragTest, AnEmptyRegionIsItsOwnDropZone) {
    // With no hidden motto there is no row to aim at, so the region's end strip has to take the
    // drop.
    open(snapshotOf({motto(1, "A"), motto(2, "B")}));
    QWidget* tail = list().tail(MottoRegion::hidden);
    const double y = tail->mapTo(view.get(), tail->rect().center()).y();
    controller->updateDrag(item(QStringLiteral("A")), 0, y);
    EXPECT_EQ(controller->dropTarget(), std::optional<QString>(QStringLiteral("hidden-0")));
    controller->finishDrag(y);
    EXPECT_EQ(listed(MottoRegion::hidden), std::vector<std::string>{"A"});
}

TEST_F(MottoPanelDragTest, ADragDeliveredThroughTheWindowKeepsItsGestureToTheEnd) {
    open(fourMottos());
    // Events given to the window let Qt choose the receiving widget, as with a real mouse. The row
    // that took the press must go on receiving the moves although the pointer leaves it and the
    // row is concealed.
    QWindow* window = view->windowHandle();
    const QPoint start = row(1)->grip()->mapTo(view.get(), row(1)->grip()->rect().center());
    const QPoint end(start.x(), int(pointerAtBottomOf(4)));
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, start);
    // Six steps, the last exactly at the end point, so the release that follows brings no further
    // movement.
    for (int step = 1; step <= 6; ++step) QTest::mouseMove(window, start + (end - start) * step / 6);
    settle();
    ASSERT_TRUE(controller->drag());
    EXPECT_EQ(controller->dropTarget(), std::optional<QString>(QStringLiteral("hidden-2")));
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, end);
    settle();
    EXPECT_FALSE(controller->drag());
    EXPECT_EQ(listed(MottoRegion::hidden), (std::vector<std::string>{"C", "D", "A"}));
}

TEST_F(MottoPanelDragTest, DropsNextToTheOwnRowChangeNothing) {
    open(fourMottos());
    MottoPanelController& panel = *controller;
    // No mouse drag runs here to measure the list, so the frames are handed over before the first
    // update.
    panel.setDragFrames(list().measureFrames());
    // The gap above B and the lower part of B itself are the two places beside its own row;
    // dropping at either must keep A, B.
    for (double y : {above(2), pointerAtBottomOf(2)}) {
        panel.updateDrag(item(QStringLiteral("B")), 0, y);
        panel.finishDrag(y);
        EXPECT_EQ(listed(), (std::vector<std::string>{"A", "B"})) << y;
    }
}

TEST_F(MottoPanelDragTest, TheBoundaryAndARowsMiddleCountAsBelow) {
    open(fourMottos());
    MottoPanelController& panel = *controller;
    const MottoDragFrames frames = list().measureFrames();
    panel.setDragFrames(frames);
    const QRectF shown = frames.value(MottoDragAnchor::region(MottoRegion::displayed));
    const QRectF hidden = frames.value(MottoDragAnchor::region(MottoRegion::hidden));
    // Halfway between the end of the displayed region and the start of the hidden one. The exact
    // boundary belongs to the hidden region, above its first row, hence slot 0.
    panel.updateDrag(item(QStringLiteral("A")), 0, (shown.bottom() + hidden.top()) * 0.5);
    EXPECT_EQ(panel.dropTarget(), std::optional<QString>(QStringLiteral("hidden-0")));
    // Exactly at B's middle the drop falls after B. The dragged A is still counted, at index 0
    // with B at 1, so the slot is 2 and not 1.
    panel.updateDrag(item(QStringLiteral("A")), 0, frames.value(MottoDragAnchor::row(mottoID(2))).center().y());
    EXPECT_EQ(panel.dropTarget(), std::optional<QString>(QStringLiteral("displayed-2")));
}

TEST_F(MottoPanelDragTest, EscapeCancelsTheDragAndItsRelease) {
    open(fourMottos());
    // The text column starts a drag as well as the grip does.
    drag(row(1)->textColumn(), 120, false);
    ASSERT_TRUE(controller->drag());
    key(view.get(), Qt::Key_Escape);
    EXPECT_FALSE(controller->drag());
    EXPECT_FALSE(view->dragPreview()->isVisible());
    EXPECT_FALSE(list().insertionMarker()->isVisible());
    // This Escape was spent on the drag; it must not close the panel as well.
    EXPECT_EQ(closes, 0);
    // Further movement and the release do nothing.
    send(row(1)->textColumn(), QEvent::MouseMove, {}, row(1)->textColumn()->mapToGlobal(QPoint(10, 160)), Qt::LeftButton);
    EXPECT_FALSE(controller->drag());
    send(row(1)->textColumn(), QEvent::MouseButtonRelease, {}, row(1)->textColumn()->mapToGlobal(QPoint(10, 160)),
         Qt::NoButton);
    settle();
    EXPECT_EQ(listed(), (std::vector<std::string>{"A", "B"}));
    // The next drag works again.
    EXPECT_FALSE(controller->dragCancelled());
    // More than a full row upwards from B's grip, so the pointer ends above A's middle and the
    // target is slot 0.
    drag(row(2)->grip(), -int(row(2)->height()) - 10, false);
    EXPECT_TRUE(controller->drag());
    EXPECT_EQ(controller->dropTarget(), std::optional<QString>(QStringLiteral("displayed-0")));
    send(row(2)->grip(), QEvent::MouseButtonRelease, {}, row(2)->grip()->mapToGlobal(QPoint(10, 5 - row(2)->height())), Qt::NoButton);
    settle();
    EXPECT_EQ(listed(), (std::vector<std::string>{"B", "A"}));
}

TEST_F(MottoPanelDragTest, NoDragStartsWhileADraftIsOpenOrOnTheArchivePage) {
    open(fourMottos());
    store->beginEditing(std::nullopt);
    settle();
    // First with the mouse, then by calling the controller directly with frames set, so that
    // missing frames cannot be the reason no drag starts.
    drag(row(1)->grip(), 150);
    EXPECT_EQ(dragsBegan, 0);
    controller->setDragFrames(list().measureFrames());
    controller->updateDrag(item(QStringLiteral("A")), 0, 300);
    EXPECT_FALSE(controller->drag());
    // The draft is closed first, so that only the archive page can hold the drag back in the next
    // check.
    store->cancelDraft();
    store->setArchivePage(true);
    controller->updateDrag(item(QStringLiteral("A")), 0, 300);
    EXPECT_FALSE(controller->drag());
}

TEST_F(MottoPanelDragTest, AMottoArchivedDuringTheDragIsNotMoved) {
    open(fourMottos());
    controller->setDragFrames(list().measureFrames());
    controller->updateDrag(item(QStringLiteral("A")), 0, 10);
    // The place is taken before A is archived, because the rows below may shift once it is gone.
    const double target = pointerAtBottomOf(4);
    store->archive(item(QStringLiteral("A")));
    controller->finishDrag(target);
    // The motto stays archived; the late drop must not bring it into the hidden region.
    EXPECT_EQ(store->snapshot().archived().size(), 1);
    EXPECT_EQ(listed(MottoRegion::hidden), (std::vector<std::string>{"C", "D"}));
}

TEST_F(MottoPanelDragTest, ResigningActiveEndsTheDrag) {
    open(fourMottos());
    drag(row(1)->grip(), 60, false);
    ASSERT_TRUE(controller->drag());
    // No release is sent: losing the active state has to end the drag alone and clear its target
    // too.
    controller->resignActive();
    EXPECT_FALSE(controller->drag());
    EXPECT_FALSE(controller->dropTarget());
}

TEST_F(MottoPanelDragTest, BelowTheLastRowTheHiddenEndStripIsScrolledIntoView) {
    open(snapshotOf({motto(1, "A"), motto(2, "B")}));
    // Every row shows, but the hidden section's end strip is cut off at the bottom.
    QWidget* tail = list().tail(MottoRegion::hidden);
    const int tailTop = tail->mapTo(view.get(), QPoint(0, 0)).y();
    const int viewportBottom = list().scrollArea()->viewport()->mapTo(view.get(), QPoint(0, list().scrollArea()->viewport()->height())).y();
    // Leaves 4 pixels of the end strip in sight. With a strip top at 200, a viewport bottom at 260
    // and a view 300 high, the new height is 300 - 60 + 4 = 244, which puts the viewport's bottom
    // at 204.
    view->resize(404, view->height() - (viewportBottom - tailTop) + 4);
    settle();
    QScrollBar* bar = list().scrollArea()->verticalScrollBar();
    // The list must start unscrolled and have room to scroll, or the check after the drag would
    // prove nothing.
    ASSERT_EQ(bar->value(), 0);
    ASSERT_GT(bar->maximum(), 0);
    const QRectF viewport = list().measureFrames().value(MottoDragAnchor::viewport());
    controller->updateDrag(item(QStringLiteral("A")), 0, viewport.bottom() - 10);
    // Scrolling runs on the fixture's clock, so nothing moves until the test advances it.
    time.advance(0.1);
    EXPECT_GT(bar->value(), 0);
    const QRect strip(tail->mapTo(list().scrollArea()->viewport(), QPoint(0, 0)), tail->size());
    // Some scrolling is not enough: the whole strip has to be in view, since it is the drop zone
    // for the empty region.
    EXPECT_LE(strip.bottom(), list().scrollArea()->viewport()->height());
}

TEST_F(MottoPanelDragTest, ThePreviewStaysInsideTheViewport) {
    const QRectF viewport(0, 62, 404, 300);
    // The copy follows the pointer freely while it fits: 100 + 20 = 120.
    EXPECT_EQ(MottoDragPreview::frame({0, 100, 404, 50}, 20, viewport), QRectF(0, 120, 404, 50));
    // 100 - 200 would be -100, above the viewport, so the copy stops at its top, 62.
    EXPECT_EQ(MottoDragPreview::frame({0, 100, 404, 50}, -200, viewport), QRectF(0, 62, 404, 50));
    // 100 + 400 would be 500. The viewport ends at 62 + 300 = 362, so a copy 50 high stops at 312.
    EXPECT_EQ(MottoDragPreview::frame({0, 100, 404, 50}, 400, viewport), QRectF(0, 312, 404, 50));
    // A row taller than the viewport is cut to its height of 300 as well as held at its top.
    EXPECT_EQ(MottoDragPreview::frame({0, 100, 404, 500}, 0, viewport), QRectF(0, 62, 404, 300));
}

TEST_F(MottoPanelDragTest, HoldingThePointerNearAnEdgeScrollsTheList) {
    MottoSnapshot many;
    for (int n = 1; n <= 10; ++n) many.items.append(motto(n, QStringLiteral("motto %1").arg(n)));
    open(many, 300);
    QScrollBar* bar = list().scrollArea()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    controller->setDragFrames(list().measureFrames());
    const QRectF viewport = controller->dragFrames().value(MottoDragAnchor::viewport());
    controller->updateDrag(item(QStringLiteral("motto 1")), 0, viewport.bottom() - 5);
    time.advance(0.1);
    const int first = bar->value();
    EXPECT_GT(first, 0);
    // The pointer has not moved since the last update; time alone must keep the list scrolling
    // while it is held near the edge.
    time.advance(0.1);
    EXPECT_GT(bar->value(), first);
    // At the top edge it scrolls back.
    controller->updateDrag(item(QStringLiteral("motto 1")), 0, viewport.top() + 5);
    // Read after the update, so the comparison covers only the scrolling that the clock brings.
    const int before = bar->value();
    time.advance(0.1);
    EXPECT_LT(bar->value(), before);
    // In the middle nothing moves, and the timer stops with the drag.
    controller->updateDrag(item(QStringLiteral("motto 1")), 0, viewport.center().y());
    const int still = bar->value();
    time.advance(0.3);
    EXPECT_EQ(bar->value(), still);
    // Ending the drag must also stop the scroll timer, or it would go on firing with no drag to
    // serve.
    controller->escape();
    EXPECT_EQ(time.activeTimerCount(), 1);  // only the store's tick is left
}

}  // namespace
