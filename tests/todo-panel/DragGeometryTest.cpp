// The geometry of a drag in progress: the list being reordered, the slot's frame,
// the floating copy held inside the visible list, the rows pushed aside, the card
// inside a row frame, and a subtask pulled outside its own to-do.
#include <gtest/gtest.h>

#include "tests/todo-panel/DragTestSupport.h"
#include "todo-panel/drag/model/TodoDragScene.h"

using namespace quillon;
using namespace quillon::test;

namespace {

// Four to-dos; the first one is shown in the menu bar (listed first, not draggable).
// Rows of 50 from y 100; the visible list runs from 62 to 362.
class DragGeometryTest : public ::testing::Test {
protected:
    TodoSnapshot snapshot = dragSnapshot(4, 1);
    TodoDragFrames frames = stackedRows({dragID(1), dragID(2), dragID(3), dragID(4)}, 100, {50, 50, 50, 50});
    TodoDragState state;

    void SetUp() override { frames.insert(TodoDragAnchor::viewport(), QRectF(0, 62, 404, 300)); }

    TodoDragScene scene() const { return TodoDragScene(state, snapshot, frames); }

    void dragTodo(int n, double translation, std::optional<qsizetype> slot) {
        state.drag = TodoVerticalDrag{snapshot.active[n - 1], frames.value(TodoDragAnchor::row(dragID(n))),
                                      translation, 0};
        state.parentDropIndex = slot;
    }
};

}  // namespace

TEST_F(DragGeometryTest, NothingWithoutADrag) {
    EXPECT_EQ(scene().draggedID(), std::nullopt);
    EXPECT_FALSE(scene().reorderLayout());
    EXPECT_EQ(scene().previewFrame(), std::nullopt);
    EXPECT_EQ(scene().destinationFrame(), std::nullopt);
    EXPECT_EQ(scene().displacedOffset(dragID(3)), 0);
    EXPECT_FALSE(scene().childAtBoundary());
}

TEST_F(DragGeometryTest, ATodoDragReordersTheListWithoutTheMenuBarTodo) {
    dragTodo(2, 0, 0);
    const auto layout = scene().reorderLayout();
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->ids(), (QList<QUuid>{dragID(2), dragID(3), dragID(4)}));

    // One reorderable row that has not reported its frame: no layout, so no slot, no shifts.
    frames.remove(TodoDragAnchor::row(dragID(4)));
    EXPECT_FALSE(scene().reorderLayout());
    EXPECT_EQ(scene().destinationFrame(), std::nullopt);
    EXPECT_EQ(scene().displacedOffset(dragID(3)), 0);
}

TEST_F(DragGeometryTest, RowsBetweenTheOldPlaceAndTheSlotMoveByTheDraggedHeight) {
    dragTodo(2, 0, 2);  // to-do 2 (first reorderable row) held over the last slot
    EXPECT_EQ(scene().destinationFrame(), QRectF(0, 250, 404, 50));
    EXPECT_EQ(scene().displacedOffset(dragID(3)), -50);
    EXPECT_EQ(scene().displacedOffset(dragID(4)), -50);
    EXPECT_EQ(scene().displacedOffset(dragID(2)), 0) << "the dragged row itself";

    state.parentDropIndex = 0;  // its own slot
    for (int n : {2, 3, 4}) EXPECT_EQ(scene().displacedOffset(dragID(n)), 0);

    // All shifts at once agree with the shifts asked row by row.
    for (qsizetype slot : {0, 1, 2}) {
        state.parentDropIndex = slot;
        const QHash<QUuid, double> all = scene().displacedOffsets();
        for (int n : {1, 2, 3, 4}) EXPECT_EQ(all.value(dragID(n), 0), scene().displacedOffset(dragID(n))) << slot;
    }
}

// During every to-do drag the list asks for the offset of every row it shows, the
// menu-bar to-do's card among them, which is not one of the rows being reordered.
TEST_F(DragGeometryTest, TheMenuBarTodoAndUnknownRowsGetNoOffset) {
    dragTodo(3, -60, 0);
    EXPECT_EQ(scene().displacedOffset(dragID(1)), 0);
    EXPECT_EQ(scene().displacedOffset(dragID(2)), 50);
    EXPECT_EQ(scene().displacedOffset(QUuid::createUuid()), 0);
    frames.remove(TodoDragAnchor::row(dragID(1)));  // the menu-bar card not laid out at all
    EXPECT_EQ(scene().displacedOffset(dragID(1)), 0);
}

TEST_F(DragGeometryTest, TheFloatingCardStaysInsideTheVisibleList) {
    struct Case {
        const char* what;
        double translation;
        double expectedTop;
    };
    const Case cases[] = {
        {"follows the pointer", 30, 180},
        {"far above: pinned to the top edge", -900, 62},
        {"far below: bottom on the bottom edge", 900, 312},
    };
    for (const Case& c : cases) {
        dragTodo(2, c.translation, 0);
        EXPECT_EQ(scene().previewFrame(), QRectF(0, c.expectedTop, 404, 50)) << c.what;
    }

    // Taller than the visible list: exactly as tall as it, pinned to its top.
    frames.insert(TodoDragAnchor::row(dragID(2)), QRectF(0, 150, 404, 420));
    dragTodo(2, 0, 0);
    EXPECT_EQ(scene().previewFrame(), QRectF(0, 62, 404, 300));

    frames.remove(TodoDragAnchor::viewport());
    EXPECT_EQ(scene().previewFrame(), std::nullopt);
    state.landingFrame = QRectF(1, 2, 3, 4);  // while landing, the landing frame, whatever else
    EXPECT_EQ(scene().previewFrame(), QRectF(1, 2, 3, 4));
}

TEST_F(DragGeometryTest, CardFrameInsetsForTodosAndSubtasks) {
    EXPECT_EQ(TodoDragScene::cardFrame(QRectF(0, 100, 404, 50), false), QRectF(16, 102.5, 372, 45));
    EXPECT_EQ(TodoDragScene::cardFrame(QRectF(0, 100, 404, 30), true), QRectF(51, 102.5, 333, 25));
    EXPECT_EQ(TodoDragScene::cardFrame(QRectF(0, 100, 404, 4), false).height(), 0) << "never negative";
}

TEST_F(DragGeometryTest, ASubtaskDragReordersOnlyItsSiblingsAndOutlinesThemWhenPulledOut) {
    snapshot = dragSnapshot(2, 1, 3);
    const TodoItem parent = snapshot.active[1];
    for (int i = 0; i < 3; ++i) {
        frames.insert(TodoDragAnchor::child(parent.id, parent.subtasks[i].id), QRectF(0, 200 + 30 * i, 404, 30));
    }
    state.childDrag = TodoSubtaskVerticalDrag{parent.id, parent.subtasks[0], QRectF(0, 200, 404, 30), 0, 210};
    state.childDropIndex = 1;

    ASSERT_TRUE(scene().reorderLayout());
    EXPECT_EQ(scene().reorderLayout()->ids(), (QList<QUuid>{parent.subtasks[0].id, parent.subtasks[1].id,
                                                            parent.subtasks[2].id}));
    EXPECT_EQ(scene().displacedOffset(parent.subtasks[1].id), -30);
    EXPECT_EQ(scene().displacedOffset(parent.id), 0) << "its to-do's row is not reordered";
    EXPECT_EQ(scene().cardFrame(QRectF(0, 200, 404, 30)), QRectF(51, 202.5, 333, 25));

    // The band is 200…290; its edges count as inside.
    struct Case {
        double pointer;
        bool outside;
    };
    for (const Case& c : {Case{200, false}, Case{290, false}, Case{199.5, true}, Case{290.5, true}}) {
        state.childDrag->pointerY = c.pointer;
        EXPECT_EQ(scene().childAtBoundary(), c.outside) << c.pointer;
    }
    state.dragIsSettling = true;
    EXPECT_FALSE(scene().childAtBoundary()) << "not while landing";
    state.dragIsSettling = false;

    // The to-do is completed from elsewhere: everything collapses (but a landing frame).
    snapshot.active.removeAt(1);
    EXPECT_EQ(scene().draggedParent(), nullptr);
    EXPECT_FALSE(scene().reorderLayout());
    EXPECT_EQ(scene().previewFrame(), std::nullopt);
    EXPECT_FALSE(scene().childAtBoundary());
    EXPECT_EQ(scene().displacedOffset(parent.subtasks[1].id), 0);
}
