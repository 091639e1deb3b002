/*
 * Tests where the strip goes on the desktop. StripTopPlacement picks its top edge step by step
 * from the work area, the panels of others and the strut the strip holds itself; stripSpan picks
 * its left edge and width from the item slots.
 */
#include <gtest/gtest.h>

#include "platform/menubar/strip/StripMetrics.h"
#include "platform/menubar/strip/StripPlacement.h"

namespace quillon::strip {
namespace {

DesktopReservations reserved(std::optional<int> workTop, int othersTop) {
    DesktopReservations r;
    if (workTop) r.workArea = QRect(0, *workTop, 1280, 800 - *workTop);
    r.othersTop = othersTop;
    return r;
}

// Each step: what the window manager says, the strut the strip holds, what it decides.
struct Step {
    const char* what;
    // No value stands for a desktop that announces no work area.
    std::optional<int> workTop;
    int othersTop;
    // Measured from the top of the screen, so it includes the panels above: 28 + 24 = 52.
    int ownStrut;
    int top;
    bool clear;
};

// One placement object lives through all steps of a call, because a decision may rest on earlier
// ones. A new call starts afresh.
void play(const std::vector<Step>& steps) {
    StripTopPlacement placement;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const auto decision = placement.next(0, reserved(step.workTop, step.othersTop), step.ownStrut);
        EXPECT_EQ(decision.top, step.top);
        EXPECT_EQ(decision.clearOwnStrut, step.clear);
    }
}

TEST(StripTopPlacement, BelowTheDesktopsPanelsNeverBelowItsOwnBand) {
    play({{"no window manager", std::nullopt, 0, 0, 0, false},
          {"a bare window manager", 0, 0, 0, 0, false},
          {"our band in the work area", 24, 0, 24, 0, false}});
    // When the panel leaves, the work area still begins at 64, which is our own strut of 40 + 24.
    // The strip stays at 40 and asks for its strut to be cleared; the next work area then shows
    // the true top, 0.
    play({{"a panel of 28 px", 28, 28, 0, 28, false},
          {"our band below it", 52, 28, 52, 28, false},
          {"the panel grows", 52, 40, 52, 40, false},
          {"the panel leaves", 64, 0, 64, 40, true},
          {"work area without us", 0, 0, 0, 0, false},
          {"our band again", 24, 0, 24, 0, false},
          {"a panel arrives", 30, 30, 24, 30, false}});
    // This panel shows up only in the work area. Once 51 = 27 + 24 is our own strut, the 27 has to
    // be remembered.
    play({{"a panel the window manager draws", 27, 0, 0, 27, false},
          {"our band below it", 51, 0, 51, 27, false},
          {"still", 51, 0, 51, 27, false}});
    play({{"the work area not yet updated for our band", 28, 28, 52, 28, false}});
}

TEST(StripSpan, FromALittleLeftOfTheItemsToTheRightEdgeInSteps) {
    auto shown = [](double left, double width) { return Slot{QRectF(left, 0, width, 24), true, false}; };
    const std::vector<Slot> places{Slot{QRectF(900, 0, 0, 24), false, false}, shown(1010, 50), shown(1068, 24)};
    const StripSpan span = stripSpan(places, 1100);
    EXPECT_EQ(span, (StripSpan{960, 140}));  // 1010 - 8 = 1002, less half a step, down to a step of 32
    // A step of 0 turns rounding off: 1010 - 8 = 1002, and 1100 - 1002 = 98.
    EXPECT_EQ(stripSpan(places, 1100, 0), (StripSpan{1002, 98}));
    EXPECT_EQ(stripSpan({}, 1100, 0), (StripSpan{1100 - rightMargin - leftMargin, rightMargin + leftMargin}));
    // 4 - 8 would lie left of the screen, so the span is held at 0.
    EXPECT_EQ(stripSpan({shown(4, 1000)}, 1100), (StripSpan{0, 1100}));
}

}  // namespace
}  // namespace quillon::strip
