#include <gtest/gtest.h>

#include "quick-launch/panel/QuickLaunchLayout.h"

namespace quillon::test {
namespace {

TEST(QuickLaunchLayout, GridNumbers) {
    struct Case {
        int upper, lower;
        bool editing;
        double footerY, height, lowerTop;
    };
    const Case cases[] = {
        {0, 0, false, 218, 280, 224},  // empty panel
        {0, 1, false, 314, 356, 224},
        {4, 1, false, 314, 356, 224},  // four pinned keep the lower section in place
        {5, 1, false, 412, 454, 322},  // the fifth moves it and the footer by 98
        {1, 5, false, 412, 454, 224},
        {9, 9, true, 706, 316, 420},   // the editor has a fixed height
    };
    for (const auto& c : cases) {
        const QuickLaunchLayout layout{c.upper, c.lower, c.editing};
        EXPECT_EQ(layout.footerY(), c.footerY) << c.upper << "/" << c.lower;
        EXPECT_EQ(layout.height(), c.height) << c.upper << "/" << c.lower;
        EXPECT_EQ(layout.tile(false, 0).top(), c.lowerTop) << c.upper << "/" << c.lower;
    }
    const QuickLaunchLayout layout{6, 2, false};
    EXPECT_EQ(layout.tile(true, 5), QRectF(112, 186, 90, 90));
    EXPECT_EQ(layout.tile(false, 1), QRectF(112, 322, 90, 90));
    EXPECT_EQ(QuickLaunchLayout::utilityOverhang, 9);
}

}  // namespace
}  // namespace quillon::test
