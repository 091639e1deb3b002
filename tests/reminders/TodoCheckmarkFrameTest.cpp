#include "reminders/menubar/TodoCheckmarkFrame.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <optional>

namespace quillon {
namespace {

TEST(TodoCheckmarkFrameTest, TheCycleFadesTurnsRedrawsAndRests) {
    const TodoCheckmarkFrame start = TodoCheckmarkFrame::at(0);
    EXPECT_DOUBLE_EQ(start.progress, 1);
    EXPECT_DOUBLE_EQ(start.opacity, 1);
    EXPECT_DOUBLE_EQ(start.ringGap, 0);
    EXPECT_DOUBLE_EQ(start.ringAngle, -M_PI / 2);

    EXPECT_NEAR(TodoCheckmarkFrame::at(0.035).opacity, 0.5, 1e-12);

    const TodoCheckmarkFrame open = TodoCheckmarkFrame::at(0.3);
    EXPECT_DOUBLE_EQ(open.progress, 0);
    EXPECT_NEAR(open.ringGap, 2 * M_PI / 3, 1e-12);

    const TodoCheckmarkFrame drawing = TodoCheckmarkFrame::at(0.81);
    EXPECT_NEAR(drawing.progress, 0.5, 1e-12);
    EXPECT_NEAR(drawing.scale, 1.7, 1e-12);
    EXPECT_NEAR(TodoCheckmarkFrame::at(0.73).ringScale, 1.16, 1e-12);

    // 1.5 and 3.9 are 2.4 seconds apart, so they are the same point of the rest in the first and
    // in the second cycle.
    EXPECT_EQ(TodoCheckmarkFrame::at(1.5), TodoCheckmarkFrame::still());
    EXPECT_EQ(TodoCheckmarkFrame::at(3.9), TodoCheckmarkFrame::still());
    EXPECT_EQ(TodoCheckmarkFrame::at(2.4 + 0.81), drawing);
}

TEST(TodoCheckmarkFrameTest, NegativeOrUndefinedTimesGiveTheFirstFrame) {
    EXPECT_EQ(TodoCheckmarkFrame::at(-1), TodoCheckmarkFrame::at(0));
    // NaN compares false with every number, so a plain check for less than zero would let it
    // through.
    EXPECT_EQ(TodoCheckmarkFrame::at(std::nan("")), TodoCheckmarkFrame::at(0));
}

// Where a cycle stands still, when the next one begins to move; while it moves, nothing.
TEST(TodoCheckmarkFrameTest, TheRestEndsWhereTheNextCycleBegins) {
    struct Case {
        double elapsed;
        std::optional<double> restEnd;
    };
    // 1.1 still counts as moving and 1.11 as resting. In the last case ten cycles have taken 24
    // seconds, so 26 lies 2 seconds into the eleventh, whose rest ends at 26.4.
    for (const Case& entry : {Case{-1, std::nullopt}, Case{std::nan(""), std::nullopt}, Case{0, std::nullopt},
                              Case{1.1, std::nullopt}, Case{1.11, 2.4}, Case{2.3, 2.4}, Case{2.4 + 0.5, std::nullopt},
                              Case{2.4 + 1.2, 4.8}, Case{24 + 2.0, 26.4}}) {
        const std::optional<double> end = TodoCheckmarkFrame::restEnd(entry.elapsed);
        ASSERT_EQ(end.has_value(), entry.restEnd.has_value()) << entry.elapsed;
        if (!end) continue;
        EXPECT_NEAR(*end, *entry.restEnd, 1e-9) << entry.elapsed;
        // Resting means every frame up to the end is the still one.
        EXPECT_EQ(TodoCheckmarkFrame::at((entry.elapsed + *end) / 2), TodoCheckmarkFrame::still()) << entry.elapsed;
    }
}

// Alpha of the drawn checkmark at a point of the 24 × 24 box, drawn at 10× scale.
int alphaAt(const TodoCheckmarkFrame& frame, QPointF point) {
    QImage image(240, 240, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.scale(10, 10);
    frame.draw(painter);
    painter.end();
    // The factor matches the painter's scale: (14, 11) is read at pixel (140, 110).
    return qAlpha(image.pixel((point * 10).toPoint()));
}

TEST(TodoCheckmarkFrameTest, DrawsOnlyTheShareOfTheStrokeItsProgressSays) {
    TodoCheckmarkFrame frame;
    EXPECT_GT(alphaAt(frame, {14, 11}), 200);  // on the second leg

    // Progress is a share of the whole stroke, of which the first leg is a third, so (14, 11) on
    // the second leg is not reached yet.
    frame.progress = 0.25;  // three quarters of the first leg
    EXPECT_GT(alphaAt(frame, {10, 13}), 200);
    EXPECT_EQ(alphaAt(frame, {14, 11}), 0);

    frame.progress = 1;
    frame.opacity = 0;
    EXPECT_EQ(alphaAt(frame, {10, 13}), 0);
}

}  // namespace
}  // namespace quillon
