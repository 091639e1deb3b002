// One auto-scroll step: which hidden row to reveal when the held card nears the
// top or bottom edge of the visible list, and when to leave the list alone.
#include <gtest/gtest.h>

#include "tests/todo-panel/DragTestSupport.h"
#include "todo-panel/drag/model/TodoAutoScroll.h"

using namespace quillon;
using namespace quillon::test;

namespace {

// Six to-dos, rows of 50; the list is scrolled so rows start at y 0 and the visible
// area is 100…300: rows 1–2 are above it, 3–6 … row 6 ends at 300.
class AutoScrollDecisionTest : public ::testing::Test {
protected:
    TodoSnapshot snapshot = dragSnapshot(6);
    TodoDragFrames frames =
        stackedRows({dragID(1), dragID(2), dragID(3), dragID(4), dragID(5), dragID(6)}, 0, {50, 50, 50, 50, 50, 50});
    TodoDragState state;

    void SetUp() override {
        frames.insert(TodoDragAnchor::viewport(), QRectF(0, 100, 404, 200));
        state.drag = TodoVerticalDrag{snapshot.active[3], frames.value(TodoDragAnchor::row(dragID(4))), 0, 200};
    }

    std::optional<TodoScrollRequest> step() const { return TodoAutoScroll::step(state, snapshot, frames); }
    void pointer(double y) { state.drag->pointerY = y; }
};

}  // namespace

TEST_F(AutoScrollDecisionTest, NearTheTopRevealsTheNearestRowAboveAtTheTop) {
    pointer(124);
    EXPECT_EQ(step(), std::nullopt) << "exactly 24 below the top edge is not near";
    pointer(123.5);
    EXPECT_EQ(step(), (TodoScrollRequest{dragID(2), TodoScrollAnchor::top}));
    pointer(-400);
    EXPECT_EQ(step(), (TodoScrollRequest{dragID(2), TodoScrollAnchor::top})) << "above the list still scrolls";
}

TEST_F(AutoScrollDecisionTest, ARowReachingOnePointPastTheEdgeDoesNotCountAsHidden) {
    pointer(110);
    frames = stackedRows({dragID(1), dragID(2), dragID(3), dragID(4), dragID(5), dragID(6)}, 99, {50, 50, 50, 50, 50, 50});
    frames.insert(TodoDragAnchor::viewport(), QRectF(0, 100, 404, 400));
    EXPECT_EQ(step(), std::nullopt) << "top 1 point above";
    frames.insert(TodoDragAnchor::row(dragID(1)), QRectF(0, 98.5, 404, 50));
    EXPECT_EQ(step(), (TodoScrollRequest{dragID(1), TodoScrollAnchor::top})) << "1.5 points above";
}

TEST_F(AutoScrollDecisionTest, NearTheBottomRevealsTheNearestRowBelowAtTheBottom) {
    frames.insert(TodoDragAnchor::viewport(), QRectF(0, 0, 404, 160));  // rows 4–6 below
    pointer(136.5);
    EXPECT_EQ(step(), (TodoScrollRequest{dragID(4), TodoScrollAnchor::bottom}));
    pointer(136);
    EXPECT_EQ(step(), std::nullopt);
}

TEST_F(AutoScrollDecisionTest, NothingWhenAllRowsShowWhileLandingOrWithoutADrag) {
    frames.insert(TodoDragAnchor::viewport(), QRectF(0, 0, 404, 300));
    pointer(2);
    EXPECT_EQ(step(), std::nullopt) << "all visible";

    frames.insert(TodoDragAnchor::viewport(), QRectF(0, 100, 404, 200));
    state.dragIsSettling = true;
    EXPECT_EQ(step(), std::nullopt) << "landing";
    state.dragIsSettling = false;
    frames.remove(TodoDragAnchor::viewport());
    EXPECT_EQ(step(), std::nullopt) << "no viewport";
    state = {};
    EXPECT_EQ(TodoAutoScroll::step(state, snapshot, frames), std::nullopt) << "no drag";
}

TEST_F(AutoScrollDecisionTest, TodoRowsAreWalkedInScreenOrderWithoutTheMenuBarTodo) {
    // Row 2 is drawn above row 1 (stored order differs from the frames' order).
    frames.insert(TodoDragAnchor::row(dragID(1)), QRectF(0, 50, 404, 50));
    frames.insert(TodoDragAnchor::row(dragID(2)), QRectF(0, 0, 404, 50));
    pointer(110);
    EXPECT_EQ(step(), (TodoScrollRequest{dragID(1), TodoScrollAnchor::top})) << "nearest above on screen";

    snapshot.selectedID = dragID(1);  // now the menu-bar to-do, not reorderable
    snapshot.menuBarEntry = false;
    EXPECT_EQ(step(), (TodoScrollRequest{dragID(2), TodoScrollAnchor::top}));
}

TEST_F(AutoScrollDecisionTest, ASubtaskDragScrollsOnlyToItsOwnSiblings) {
    snapshot = dragSnapshot(3, std::nullopt, 2);
    // Subtasks of to-do 2 from 120; to-do 1's subtasks far above, to-do 3's far below.
    frames.clear();
    frames.insert(TodoDragAnchor::viewport(), QRectF(0, 100, 404, 200));
    for (int n = 1; n <= 3; ++n) {
        const TodoItem& item = snapshot.active[n - 1];
        const double top = n == 1 ? -300 : n == 2 ? 120 : 700;
        for (int s = 0; s < 2; ++s) {
            frames.insert(TodoDragAnchor::child(item.id, item.subtasks[s].id), QRectF(0, top + 30 * s, 404, 30));
        }
    }
    const TodoItem& parent = snapshot.active[1];
    state = {};
    state.childDrag = TodoSubtaskVerticalDrag{parent.id, parent.subtasks[0], QRectF(0, 120, 404, 30), 0, -500};
    EXPECT_EQ(step(), std::nullopt) << "pointer far above, but the siblings all show";
    state.childDrag->pointerY = 900;
    EXPECT_EQ(step(), std::nullopt);

    frames.insert(TodoDragAnchor::child(parent.id, parent.subtasks[1].id), QRectF(0, 290, 404, 30));
    EXPECT_EQ(step(), (TodoScrollRequest{parent.subtasks[1].id, TodoScrollAnchor::bottom}));

    snapshot.active.removeAt(1);  // its to-do is gone
    EXPECT_EQ(step(), std::nullopt);
}
