// The reorder model: the provisional order, where each row lands in it, the drop
// slot nearest to the held card, and the band and floating copy of a subtask.
#include <gtest/gtest.h>

#include "tests/todo-panel/DragTestSupport.h"
#include "todo-panel/drag/model/TodoReorderLayout.h"
#include "todo-panel/drag/model/TodoSubtaskVerticalDrag.h"

using namespace quillon;
using namespace quillon::test;

namespace {

const QUuid A = dragID(1), B = dragID(2), C = dragID(3), D = dragID(4);

// A (minY 100, height 40), B (140, 60), C (200, 40).
TodoReorderLayout threeRows() {
    return *TodoReorderLayout::make({A, B, C}, {{A, QRectF(0, 100, 404, 40)},
                                                {B, QRectF(0, 140, 404, 60)},
                                                {C, QRectF(0, 200, 404, 40)}});
}

}  // namespace

TEST(ReorderLayout, RefusesAnEmptyListAndAnyRowWithoutAFrame) {
    EXPECT_FALSE(TodoReorderLayout::make({}, {{A, QRectF(0, 0, 10, 10)}}));
    EXPECT_FALSE(TodoReorderLayout::make({A}, {}));
    EXPECT_FALSE(TodoReorderLayout::make({A, B}, {{A, QRectF(0, 0, 10, 10)}}));
    EXPECT_TRUE(TodoReorderLayout::make({A}, {{A, QRectF(0, 0, 10, 10)}, {B, QRectF()}}));
}

TEST(ReorderLayout, OrderClampsTheSlotAndKeepsTheRest) {
    const TodoReorderLayout layout = threeRows();
    struct Case {
        QUuid moving;
        qsizetype to;
        QList<QUuid> expected;
    };
    const Case cases[] = {
        {A, -3, {A, B, C}}, {A, 0, {A, B, C}}, {A, 1, {B, A, C}}, {A, 2, {B, C, A}},
        {A, 9, {B, C, A}},  {C, 0, {C, A, B}}, {B, 1, {A, B, C}},
    };
    for (const Case& c : cases) EXPECT_EQ(layout.order(c.moving, c.to), c.expected) << "to " << c.to;
}

TEST(ReorderLayout, FramesStackFromTheFirstTopAndRowsBetweenShiftByTheMovingHeight) {
    const TodoReorderLayout layout = threeRows();
    // The moving row at slot 0 is at the top of the stack.
    EXPECT_EQ(layout.frame(C, C, 0), QRectF(0, 100, 404, 40));
    // A to slot 2: B and C move up by A's height, A lands under them.
    EXPECT_EQ(layout.frame(B, A, 2), QRectF(0, 100, 404, 60));
    EXPECT_EQ(layout.frame(C, A, 2), QRectF(0, 160, 404, 40));
    EXPECT_EQ(layout.frame(A, A, 2), QRectF(0, 200, 404, 40));
    // C to slot 1: only B moves down by C's height; A keeps its frame.
    EXPECT_EQ(layout.frame(A, C, 1), QRectF(0, 100, 404, 40));
    EXPECT_EQ(layout.frame(B, C, 1), QRectF(0, 180, 404, 60));
}

TEST(ReorderLayout, FrameOfARowOutsideTheLayoutIsItsOwnOrNone) {
    const TodoReorderLayout withExtra =
        *TodoReorderLayout::make({A, B}, {{A, QRectF(0, 0, 404, 40)}, {B, QRectF(0, 40, 404, 40)},
                                          {D, QRectF(0, 500, 404, 30)}});
    EXPECT_EQ(withExtra.frame(D, A, 1), QRectF(0, 500, 404, 30));
    // An id the layout has never seen has no frame: no value, no crash.
    EXPECT_EQ(withExtra.frame(C, A, 1), std::nullopt);
    EXPECT_EQ(withExtra.restingFrame(C), std::nullopt);
}

TEST(ReorderLayout, TargetIndexTakesTheNearestProvisionalTopAndTheLowerOnATie) {
    const TodoReorderLayout layout = threeRows();
    // A's provisional tops: 100 at 0, 160 at 1, 200 at 2.
    EXPECT_EQ(layout.targetIndex(A, 135), 1);
    EXPECT_EQ(layout.targetIndex(A, 130), 0);  // 30 from both 100 and 160
    EXPECT_EQ(layout.targetIndex(A, 181), 2);
    EXPECT_EQ(layout.targetIndex(A, 180), 1);  // 20 from both 160 and 200
    EXPECT_EQ(layout.targetIndex(A, -1000), 0);
    EXPECT_EQ(layout.targetIndex(A, 1000), 2);

    const TodoReorderLayout single = *TodoReorderLayout::make({A}, {{A, QRectF(0, 100, 404, 40)}});
    EXPECT_EQ(single.targetIndex(A, 900), 0);
}

TEST(SubtaskDrag, BandIsTheUnionOfAllSubtaskRowsAndNoneWhileAnyIsMissing) {
    const TodoItem parent = dragItem(1, 3);
    TodoDragFrames frames;
    frames.insert(TodoDragAnchor::child(parent.id, parent.subtasks[0].id), QRectF(0, 200, 404, 30));
    frames.insert(TodoDragAnchor::child(parent.id, parent.subtasks[1].id), QRectF(0, 230, 404, 0));
    EXPECT_EQ(TodoSubtaskVerticalDrag::bounds(parent, frames), std::nullopt) << "third row not laid out";
    frames.insert(TodoDragAnchor::child(parent.id, parent.subtasks[2].id), QRectF(0, 230, 404, 34));
    EXPECT_EQ(TodoSubtaskVerticalDrag::bounds(parent, frames), QRectF(0, 200, 404, 64));
    EXPECT_EQ(TodoSubtaskVerticalDrag::bounds(dragItem(2), frames), std::nullopt) << "no subtasks";
}

TEST(SubtaskDrag, PreviewFollowsThePointerInsideTheVisibleBand) {
    const TodoItem parent = dragItem(1, 3);
    TodoDragFrames frames;
    for (int i = 0; i < 3; ++i) {
        frames.insert(TodoDragAnchor::child(parent.id, parent.subtasks[i].id), QRectF(0, 200 + 30 * i, 404, 30));
    }
    frames.insert(TodoDragAnchor::viewport(), QRectF(0, 62, 404, 300));  // band 200…290 fully visible

    TodoSubtaskVerticalDrag drag{parent.id, parent.subtasks[1], QRectF(0, 230, 404, 30), 0, 245};
    struct Case {
        double translation;
        double expectedTop;
    };
    for (const Case& c : {Case{12, 242}, Case{-500, 200}, Case{+500, 260}}) {
        drag.translationY = c.translation;
        EXPECT_EQ(drag.previewFrame(parent, frames), QRectF(0, c.expectedTop, 404, 30)) << c.translation;
    }

    // The band scrolled half out of view at the top: the copy stays in what shows.
    frames.insert(TodoDragAnchor::viewport(), QRectF(0, 250, 404, 300));
    drag.translationY = -100;
    EXPECT_EQ(drag.previewFrame(parent, frames), QRectF(0, 250, 404, 30));
    // Less of the band shows than the row is tall: the copy takes the visible height.
    frames.insert(TodoDragAnchor::viewport(), QRectF(0, 270, 404, 300));
    EXPECT_EQ(drag.previewFrame(parent, frames), QRectF(0, 270, 404, 20));
    // Wholly out of view, another to-do, no viewport: no copy.
    frames.insert(TodoDragAnchor::viewport(), QRectF(0, 290, 404, 300));
    EXPECT_EQ(drag.previewFrame(parent, frames), std::nullopt);
    frames.insert(TodoDragAnchor::viewport(), QRectF(0, 62, 404, 300));
    EXPECT_EQ(drag.previewFrame(dragItem(2, 3), frames), std::nullopt);
    frames.remove(TodoDragAnchor::viewport());
    EXPECT_EQ(drag.previewFrame(parent, frames), std::nullopt);
}

TEST(DragFrames, AnchorsDifferByKindAndPayloadAndTheLaterReportWins) {
    TodoDragFrames frames;
    frames.insert(TodoDragAnchor::row(A), QRectF(0, 0, 1, 1));
    frames.insert(TodoDragAnchor::child(A, B), QRectF(0, 0, 2, 2));
    frames.insert(TodoDragAnchor::child(B, A), QRectF(0, 0, 3, 3));
    frames.insert(TodoDragAnchor::viewport(), QRectF(0, 0, 4, 4));
    EXPECT_EQ(frames.size(), 4);

    mergeDragFrames(frames, {{TodoDragAnchor::row(A), QRectF(0, 10, 1, 1)}, {TodoDragAnchor::row(C), QRectF()}});
    EXPECT_EQ(frames.value(TodoDragAnchor::row(A)), QRectF(0, 10, 1, 1));
    EXPECT_EQ(frames.size(), 5);
}

TEST(ReorderLayout, TargetIndexIsTheSlotWhoseProvisionalTopIsNearest) {
    const QList<double> heights = {40, 60, 40, 25, 80};
    QList<QUuid> ids;
    QHash<QUuid, QRectF> frames;
    double y = 100;
    for (double height : heights) {
        ids.append(QUuid::createUuid());
        frames.insert(ids.last(), QRectF(0, y, 404, height));
        y += height;
    }
    const TodoReorderLayout layout = *TodoReorderLayout::make(ids, frames);
    for (const QUuid& moving : ids) {
        for (double origin = 40; origin <= 420; origin += 2.5) {
            qsizetype nearest = 0;
            for (qsizetype i = 1; i < ids.size(); ++i) {
                if (std::abs(layout.frame(moving, moving, i)->top() - origin) <
                    std::abs(layout.frame(moving, moving, nearest)->top() - origin)) {
                    nearest = i;
                }
            }
            ASSERT_EQ(layout.targetIndex(moving, origin), nearest) << "moving " << ids.indexOf(moving) << " at " << origin;
        }
    }
}
