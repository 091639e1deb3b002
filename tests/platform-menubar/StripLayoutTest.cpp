#include <gtest/gtest.h>

#include <cmath>

#include "platform/menubar/strip/StripLayout.h"
#include "platform/menubar/strip/StripMetrics.h"

namespace quillon::strip {
namespace {

TEST(StripLayout, RightAlignedWithSpacingAndWholePixelLeftEdges) {
    const std::vector<Slot> laid = layoutSlots({{30, true}, {24, true}, {27.5, true}}, 800, thickness);
    // From the right: 800 - 8 = 792; 27.5 wide starts at floor(764.5) = 764.
    EXPECT_EQ(laid[2].rect, QRectF(764, 0, 27.5, thickness));
    EXPECT_EQ(laid[1].rect, QRectF(736, 0, 24, thickness));  // 764 - 4 - 24
    EXPECT_EQ(laid[0].rect, QRectF(702, 0, 30, thickness));  // 736 - 4 - 30
    for (const Slot& slot : laid) EXPECT_TRUE(slot.shown);
}

TEST(StripLayout, HiddenItemsTakeNoRoomAndBadWidthsCountAsZero) {
    const std::vector<Slot> laid = layoutSlots({{30, true}, {50, false}, {NAN, true}, {-4, true}}, 800, thickness);
    EXPECT_FALSE(laid[1].shown);
    EXPECT_FALSE(laid[1].overflowed);
    EXPECT_DOUBLE_EQ(laid[1].rect.width(), 0);
    EXPECT_DOUBLE_EQ(laid[3].rect.width(), 0);
    EXPECT_DOUBLE_EQ(laid[2].rect.width(), 0);
    // The zero-width items still count their spacing; the hidden one does not.
    EXPECT_EQ(laid[0].rect, QRectF(792 - 4 - 4 - 30, 0, 30, thickness));
}

TEST(StripLayout, OverflowHidesTheItemThatCrossesTheLeftMarginAndAllLeftOfIt) {
    // 200 px strip: room from 8 to 192.
    const std::vector<Slot> laid = layoutSlots({{10, true}, {30, true}, {125, true}, {60, true}}, 200, thickness);
    EXPECT_TRUE(laid[3].shown);   // 132..192
    EXPECT_FALSE(laid[2].shown);  // would start at 128 - 125 = 3 < 8
    EXPECT_TRUE(laid[2].overflowed);
    EXPECT_FALSE(laid[1].shown);  // would fit, but sits left of an overflowed item
    EXPECT_TRUE(laid[1].overflowed);
    EXPECT_TRUE(laid[0].overflowed);
    // Exactly at the margin still fits.
    const std::vector<Slot> exact = layoutSlots({{184, true}}, 200, thickness);
    EXPECT_TRUE(exact[0].shown);
    EXPECT_DOUBLE_EQ(exact[0].rect.left(), leftMargin);
}

TEST(StripLayout, DraggedItemPassesNeighboursWhoseCentreThePointerCrossed) {
    // Slots 0..3 left to right; 2 is hidden.
    std::vector<Slot> laid = layoutSlots({{20, true}, {20, true}, {20, false}, {20, true}}, 200, thickness);
    const double centre0 = laid[0].rect.center().x();
    const double centre1 = laid[1].rect.center().x();
    struct Case {
        int dragged;
        double x;
        int expected;
    };
    const Case cases[] = {
        {3, laid[3].rect.center().x(), 3},  // still over itself
        {3, centre1 + 0.5, 3},               // not past the neighbour's centre yet
        {3, centre1 - 0.5, 1},               // past slot 1 (the hidden one is passed over)
        {3, centre0 - 1, 0},                 // past both
        {0, centre1 + 1, 1},                 // moving right
        {0, 1000, 3},                        // all the way right
        {1, centre1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(reorderTarget(laid, c.dragged, c.x), c.expected) << "dragged " << c.dragged << " to " << c.x;
    }
    EXPECT_EQ(reorderTarget(laid, 7, 0), 7);
}

}  // namespace
}  // namespace quillon::strip
