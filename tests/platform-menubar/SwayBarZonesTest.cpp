// Where sway's bars are on each output, from sway's own answers: the zones a shield over
// the bars takes presses in, never over one of our windows.
#include <gtest/gtest.h>

#include "platform/menubar/SwayBarZones.h"

namespace quillon {
namespace {

// One row of the table below: `areas` and `ownWindows` go into `barZones`, and its answer must
// equal `expected`. Lists compare element by element, so the order of outputs, and of the
// rectangles within one output, is part of what is checked.
struct ZonesCase {
    const char* name;
    QList<SwayOutputArea> areas;
    QList<QRect> ownWindows;
    // Zones count from their own output's top-left corner, while the areas are in the layout
    // shared by all outputs: DP-1 starts at x = 1440, yet its top bar is expected at (0, 0). An
    // output left with no zone has no entry at all, rather than one with an empty list.
    QList<OutputBarZones> expected;
};

TEST(SwayBarZonesTest, EachOutputsRectangleLessItsWorkspaceAndOurWindows) {
    const QRect screen(0, 0, 1440, 900);
    const QRect right(1440, 0, 1920, 1080);
    // Where a window cuts into a bar, the rest is split into rows from top to bottom, each from
    // left to right. The window at (1000, 20), 404 wide, leaves the full-width rows 0 to 19, then
    // in the last 10 rows a piece 1000 wide and one from 1404 that is 1440 - 1404 = 36 wide.
    const ZonesCase cases[] = {
        {"a bar at the top", {{"HEADLESS-1", screen, QRect(0, 30, 1440, 870)}}, {},
         {{"HEADLESS-1", screen, {QRect(0, 0, 1440, 30)}}}},
        {"a bar at the bottom", {{"HEADLESS-1", screen, QRect(0, 0, 1440, 876)}}, {},
         {{"HEADLESS-1", screen, {QRect(0, 876, 1440, 24)}}}},
        {"bars at the top and the bottom", {{"HEADLESS-1", screen, QRect(0, 30, 1440, 846)}}, {},
         {{"HEADLESS-1", screen, {QRect(0, 0, 1440, 30), QRect(0, 876, 1440, 24)}}}},
        {"a bar at the left", {{"HEADLESS-1", screen, QRect(40, 0, 1400, 900)}}, {},
         {{"HEADLESS-1", screen, {QRect(0, 0, 40, 900)}}}},
        {"no bar", {{"HEADLESS-1", screen, screen}}, {}, {}},
        {"two outputs, a bar only on the right one, whose zone is its own",
         {{"HDMI-A-1", screen, screen}, {"DP-1", right, QRect(1440, 24, 1920, 1056)}}, {},
         {{"DP-1", right, {QRect(0, 0, 1920, 24)}}}},
        {"two outputs with bars",
         {{"HDMI-A-1", screen, QRect(0, 30, 1440, 870)}, {"DP-1", right, QRect(1440, 0, 1920, 1050)}}, {},
         {{"HDMI-A-1", screen, {QRect(0, 0, 1440, 30)}}, {"DP-1", right, {QRect(0, 1050, 1920, 30)}}}},
        {"a window of ours reaching into the bar is left out of it",
         {{"HEADLESS-1", screen, QRect(0, 30, 1440, 870)}}, {QRect(1000, 20, 404, 300)},
         {{"HEADLESS-1", screen, {QRect(0, 0, 1440, 20), QRect(0, 20, 1000, 10), QRect(1404, 20, 36, 10)}}}},
        {"a window of ours under the bar changes nothing",
         {{"HEADLESS-1", screen, QRect(0, 30, 1440, 870)}}, {QRect(1000, 32, 404, 300)},
         {{"HEADLESS-1", screen, {QRect(0, 0, 1440, 30)}}}},
        {"a window of ours over the whole bar leaves nothing",
         {{"HEADLESS-1", screen, QRect(0, 30, 1440, 870)}}, {QRect(-10, -10, 1500, 50)}, {}},
        {"a workspace that is not on its output (an answer from the middle of a change) covers nothing",
         {{"HEADLESS-1", screen, QRect(1440, 0, 1920, 1080)}}, {}, {}},
    };
    for (const ZonesCase& c : cases) {
        // The name is printed on failure, since every row fails at this same line; the remaining
        // rows still run.
        EXPECT_EQ(barZones(c.areas, c.ownWindows), c.expected) << c.name;
    }
}

TEST(SwayBarZonesTest, ActiveOutputsMeetTheirVisibleWorkspaceByName) {
    // DP-2 is inactive and DP-3 has no workspace, so neither may appear in the result.
    const QByteArray outputs = R"([
        {"name":"HDMI-A-1","active":true,"rect":{"x":0,"y":0,"width":1440,"height":900}},
        {"name":"DP-2","active":false,"rect":{"x":0,"y":0,"width":0,"height":0}},
        {"name":"DP-1","active":true,"rect":{"x":1440,"y":0,"width":1920,"height":1080}},
        {"name":"DP-3","active":true,"rect":{"x":3360,"y":0,"width":800,"height":600}}])";
    // DP-1 has two workspaces, and only the visible one, starting at y = 24, may supply its
    // rectangle. DP-1 also comes first here, whereas the result keeps the order of the outputs.
    const QByteArray workspaces = R"([
        {"name":"1","output":"DP-1","visible":false,"rect":{"x":1440,"y":0,"width":1920,"height":1080}},
        {"name":"2","output":"DP-1","visible":true,"rect":{"x":1440,"y":24,"width":1920,"height":1056}},
        {"name":"3","output":"HDMI-A-1","visible":true,"rect":{"x":0,"y":30,"width":1440,"height":870}}])";
    EXPECT_EQ(swayOutputAreas(outputs, workspaces),
              (QList<SwayOutputArea>{{"HDMI-A-1", QRect(0, 0, 1440, 900), QRect(0, 30, 1440, 870)},
                                     {"DP-1", QRect(1440, 0, 1920, 1080), QRect(1440, 24, 1920, 1056)}}));
    // Unusable answers give an empty list: first text that does not parse, then valid JSON that is
    // an object instead of an array.
    EXPECT_TRUE(swayOutputAreas("not json", workspaces).isEmpty());
    EXPECT_TRUE(swayOutputAreas(outputs, "{}").isEmpty());
}

}  // namespace
}  // namespace quillon
