/*
 * Checks the conversion between y-down screen coordinates and y-up ones that count from the
 * primary screen's bottom edge. Each test builds the converter from a screen list with the primary
 * one first, then compares points, rectangles or whole screens with values worked out by hand.
 */
#include <gtest/gtest.h>

#include "platform/menubar/YUpCoordinates.h"

namespace quillon {
namespace {

TEST(YUpCoordinates, PointsAndRectanglesFlipAroundThePrimaryBottomEdge) {
    ScreenInfo primary;
    primary.frame = QRectF(0, 0, 1440, 900);
    ScreenInfo above;  // a second screen above the primary one
    above.frame = QRectF(0, -1080, 1920, 1080);
    const YUpCoordinates coordinates = YUpCoordinates::forScreens({primary, above});
    EXPECT_DOUBLE_EQ(coordinates.primaryBottom(), 900);

    EXPECT_EQ(coordinates.toYUp(QPointF(10, 0)), QPointF(10, 900));
    // An item slot at the top of the primary screen: its top edge is the screen's top.
    const QRectF slot(1300, 0, 30, 24);
    // A rectangle's new y comes from its bottom edge, not its top: 900 - (0 + 24) = 876.
    const QRectF up = coordinates.toYUp(slot);
    EXPECT_EQ(up, QRectF(1300, 876, 30, 24));
    EXPECT_DOUBLE_EQ(up.y() + up.height(), 900);
    EXPECT_EQ(coordinates.toYDown(up), slot);
    EXPECT_EQ(coordinates.toYUp(above.frame), QRectF(0, 900, 1920, 1080));
    EXPECT_EQ(coordinates.toYDown(coordinates.toYUp(QPointF(3, 4))), QPointF(3, 4));
}

TEST(YUpCoordinates, UsesThePrimaryScreensOwnTopAndNoScreensGivesZero) {
    ScreenInfo primary;
    primary.frame = QRectF(100, 200, 800, 600);
    primary.visibleFrame = QRectF(100, 224, 800, 576);
    const YUpCoordinates coordinates = YUpCoordinates::forScreens({primary});
    // The edge is top plus height, 200 + 600, not the height alone.
    EXPECT_DOUBLE_EQ(coordinates.primaryBottom(), 800);
    const ScreenInfo up = coordinates.toYUp(primary);
    EXPECT_EQ(up.frame, QRectF(100, 0, 800, 600));
    // The 24 taken off the top shows only in the height: 800 - (224 + 576) = 0.
    EXPECT_EQ(up.visibleFrame, QRectF(100, 0, 800, 576));

    EXPECT_DOUBLE_EQ(YUpCoordinates::forScreens({}).primaryBottom(), 0);
}

}  // namespace
}  // namespace quillon
