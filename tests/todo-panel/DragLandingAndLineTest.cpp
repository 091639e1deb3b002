// The glide of a landing card with the fading feedback, and the insertion line's
// shape around the floating copy.
#include <gtest/gtest.h>

#include "tests/todo-panel/DragTestSupport.h"
#include "todo-panel/drag/model/TodoInsertionLineGeometry.h"
#include "todo-panel/drag/model/TodoLandingMotion.h"

using namespace quillon;

// Checks the landing glide and the insertion line as plain calculations. The motion is given its
// start time and asked about chosen moments, so no clock or timer is involved, and the line is
// worked out from a card's frame alone.
TEST(DragLandingMotion, GlidesWithAnEaseOutAndFadesTheFeedback) {
    const TodoLandingMotion motion{QRectF(0, 300, 404, 50), QRectF(0, 100, 404, 50), 10.0, false};
    EXPECT_DOUBLE_EQ(motion.duration(), 0.24);
    EXPECT_EQ(motion.frameAt(10.0), QRectF(0, 300, 404, 50));
    EXPECT_EQ(motion.frameAt(10.24), QRectF(0, 100, 404, 50));
    EXPECT_EQ(motion.frameAt(99), QRectF(0, 100, 404, 50));
    // Ease-out: past half the distance at half the time, and never back.
    const double halfway = motion.frameAt(10.12).top();
    // The top travels from 300 to 100, so 200 is half the distance; a smaller value means the card
    // is already past it.
    EXPECT_LT(halfway, 200);
    EXPECT_GT(halfway, 100);
    EXPECT_DOUBLE_EQ(motion.feedbackOpacityAt(10.0), 1.0);
    EXPECT_DOUBLE_EQ(motion.feedbackOpacityAt(10.24), 0.0);
    EXPECT_FALSE(motion.isFinished(10.2399));
    EXPECT_TRUE(motion.isFinished(10.24));
}

TEST(DragLandingMotion, ReducedMotionJumpsAndFadesLinearlyOverAShorterTime) {
    const TodoLandingMotion motion{QRectF(0, 300, 404, 50), QRectF(0, 100, 404, 50), 0.0, true};
    EXPECT_DOUBLE_EQ(motion.duration(), 0.14);
    // At its very start the card is already at the target; just the feedback takes time, and 0.07
    // is half of 0.14.
    EXPECT_EQ(motion.frameAt(0.0), QRectF(0, 100, 404, 50));
    EXPECT_NEAR(motion.feedbackOpacityAt(0.07), 0.5, 1e-9);
    EXPECT_TRUE(motion.isFinished(0.14));
}

TEST(DragInsertionLine, RunsOnePointAboveTheSlotSixPointsPastEachSideWithADotAtItsLeftEnd) {
    // The card spans x 16 to 388, so the line runs from 16 - 6 = 10 to 388 + 6 = 394, at y 102.5 -
    // 1 = 101.5. The dot is 4 wide and centred on the left end, hence its corner at 8, 99.5.
    const TodoInsertionLineGeometry line = TodoInsertionLineGeometry::make(QRectF(16, 102.5, 372, 45));
    EXPECT_EQ(line.segments, QList<QLineF>{QLineF(10, 101.5, 394, 101.5)});
    EXPECT_EQ(line.dot, QRectF(8, 99.5, 4, 4));
}
