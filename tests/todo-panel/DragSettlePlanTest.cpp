// Where a drag lands and which move the store is given: the insert-before
// destination, the home slot when sent back, and no landing without geometry.
#include <gtest/gtest.h>

#include "tests/todo-panel/DragTestSupport.h"
#include "todo-panel/drag/model/TodoDragSettlePlan.h"

using namespace quillon;
using namespace quillon::test;

namespace {

// Five to-dos, none in the menu bar, rows of 40 from y 100, visible list 62…462.
class DragSettlePlanTest : public ::testing::Test {
protected:
    TodoSnapshot snapshot = dragSnapshot(5);
    // The row tops are 100, 140, 180, 220 and 260, so slot n begins at 100 + 40n.
    TodoDragFrames frames =
        stackedRows({dragID(1), dragID(2), dragID(3), dragID(4), dragID(5)}, 100, {40, 40, 40, 40, 40});
    TodoDragState state;

    // The viewport is added apart from the rows because no plan is made without it.
    void SetUp() override { frames.insert(TodoDragAnchor::viewport(), QRectF(0, 62, 404, 400)); }

    // `dragged` counts from 1 like the ids, while `slot` is an index from 0. The copy is offset by
    // 7, so to-do 2, resting at 140, is let go at 147.
    std::optional<TodoDragSettlePlan> plan(int dragged, std::optional<qsizetype> slot, bool commit) {
        state.drag = TodoVerticalDrag{snapshot.active[dragged - 1],
                                      frames.value(TodoDragAnchor::row(dragID(dragged))), 7, 0};
        state.parentDropIndex = slot;
        return TodoDragSettlePlan::make(TodoDragScene(state, snapshot, frames), state, commit);
    }
};

}  // namespace

// The destination is an insert-before position in the list as it stands with the dragged row still
// in it. Moving down therefore adds one to the slot: index 1 to slot 3 gives 4, in front of the
// fifth to-do. Moving up or staying gives the slot itself.
TEST_F(DragSettlePlanTest, StoreDestinationCountsPositionsBeforeTheMove) {
    struct Case {
        const char* what;
        int dragged;  // 1-based, index dragged − 1
        qsizetype slot;
        qsizetype destination;
    };
    const Case cases[] = {
        {"two rows down: index + 3", 2, 3, 4},
        {"one row down: index + 2", 2, 2, 3},
        {"two rows up: index − 2", 4, 1, 1},
        {"own slot: its own index", 3, 2, 2},
        {"last to first", 5, 0, 0},
    };
    for (const Case& c : cases) {
        const auto result = plan(c.dragged, c.slot, true);
        ASSERT_TRUE(result) << c.what;
        EXPECT_EQ(result->fromIndex, c.dragged - 1) << c.what;
        EXPECT_EQ(result->finalIndex, c.slot) << c.what;
        EXPECT_EQ(result->storeDestination, c.destination) << c.what;
        EXPECT_EQ(result->landingFrame, QRectF(0, 100 + 40 * c.slot, 404, 40)) << c.what;
        EXPECT_FALSE(result->parentID) << c.what;
    }
}

TEST_F(DragSettlePlanTest, SentBackOrWithoutASlotItLandsHome) {
    // Slot 4 is passed but ignored because the drag is not committed, so the plan returns to index
    // 1, at y 140.
    const auto back = plan(2, 4, false);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->finalIndex, 1);
    EXPECT_EQ(back->storeDestination, 1);
    EXPECT_EQ(back->landingFrame, QRectF(0, 140, 404, 40));
    EXPECT_EQ(back->startFrame, QRectF(0, 147, 404, 40)) << "from where the copy was let go";
    EXPECT_FALSE(back->commit);

    // Even a committed drag goes home when it has no slot.
    const auto noSlot = plan(2, std::nullopt, true);
    ASSERT_TRUE(noSlot);
    EXPECT_EQ(noSlot->finalIndex, 1);
}

TEST_F(DragSettlePlanTest, NoLandingWithoutLayoutRowOrFloatingCopy) {
    // The missing frame belongs to a row that is not being dragged, and that alone is enough to
    // rule out a landing.
    frames.remove(TodoDragAnchor::row(dragID(4)));
    EXPECT_FALSE(plan(2, 2, true)) << "a row lost its frame";
    // Restores all five rows but replaces the whole map, which drops the viewport that SetUp
    // added.
    frames = stackedRows({dragID(1), dragID(2), dragID(3), dragID(4), dragID(5)}, 100, {40, 40, 40, 40, 40});
    EXPECT_FALSE(plan(2, 2, true)) << "no viewport, so no floating copy";
    // The geometry is complete again, so the snapshot change below is the only reason left for
    // having no plan.
    frames.insert(TodoDragAnchor::viewport(), QRectF(0, 62, 404, 400));
    snapshot.selectedID = dragID(2);  // the dragged to-do became the menu-bar to-do
    snapshot.menuBarEntry = false;
    EXPECT_FALSE(plan(2, 2, true)) << "no longer among the reorderable rows";
}

TEST_F(DragSettlePlanTest, ASubtaskLandsAmongItsSiblingsAndNamesItsTodo) {
    snapshot = dragSnapshot(1, std::nullopt, 4);
    const TodoItem parent = snapshot.active[0];
    for (int i = 0; i < 4; ++i) {
        frames.insert(TodoDragAnchor::child(parent.id, parent.subtasks[i].id), QRectF(0, 150 + 30 * i, 404, 30));
    }
    // Set directly and not through plan(), which would fill in a to-do drag. The last subtask
    // rests at 240 and is moved by -90, to 150, the top of the first sibling.
    state.childDrag = TodoSubtaskVerticalDrag{parent.id, parent.subtasks[3], QRectF(0, 240, 404, 30), -90, 160};
    state.childDropIndex = 0;
    const auto result = TodoDragSettlePlan::make(TodoDragScene(state, snapshot, frames), state, true);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->parentID, parent.id);
    EXPECT_EQ(result->draggedID, parent.subtasks[3].id);
    EXPECT_EQ(result->storeDestination, 0);
    EXPECT_EQ(result->landingFrame, QRectF(0, 150, 404, 30));
}
