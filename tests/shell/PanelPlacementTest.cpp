// Placement under a button, in y-up screen coordinates, with the numbers of the
// panel's layout rules; and the same placement through a shown panel (y-down).
#include <gtest/gtest.h>

#include "shell/panel/PanelPlacement.h"
#include "tests/shell/PanelTestSupport.h"

using namespace quillon;

namespace {

// A 1440 × 900 screen at the origin; menu bar 24 high at the top, a 70 pt task bar.
PanelPlacementInput under(QRectF anchor, QSizeF content, std::optional<double> clearance = std::nullopt) {
    PanelPlacementInput input;
    input.anchor = anchor;
    input.screenFrame = QRectF(0, 0, 1440, 900);
    input.visibleFrame = QRectF(0, 70, 1440, 806);
    input.scale = 1;
    input.contentSize = content;
    input.bottomClearance = clearance;
    return input;
}

const QRectF kButtonNearRightEdge(1380, 876, 20, 24);  // centre 50 pt from the right edge

}  // namespace

TEST(PanelPlacement, RightMarginWinsOverCentring) {
    const QRectF frame = placePanel(under(kButtonNearRightEdge, {404, 352}));
    EXPECT_EQ(frame.left(), 1028);  // centring would give 1188
    EXPECT_EQ(frame.right(), 1440 - 8);
    EXPECT_EQ(frame.top() + frame.height(), 874);  // top edge 2 pt under the button
    EXPECT_EQ(frame.height(), 352);
}

TEST(PanelPlacement, ScreenNarrowerThanTheContent) {
    PanelPlacementInput input = under(QRectF(140, 876, 20, 24), {404, 200});
    input.screenFrame = QRectF(0, 0, 300, 900);
    const QRectF frame = placePanel(input);
    EXPECT_EQ(frame.width(), 300 - 16);
    EXPECT_EQ(frame.left(), 8);
}

TEST(PanelPlacement, WithoutClearanceTallContentMovesUpRatherThanShrinking) {
    const QRectF frame = placePanel(under(kButtonNearRightEdge, {404, 2000}));
    EXPECT_EQ(frame.height(), 900 - 16);
    EXPECT_EQ(frame.top(), 8);               // bottom held 8 pt above the screen's bottom
    EXPECT_GT(frame.bottom(), 874);          // so the top reaches over the menu bar
}

TEST(PanelPlacement, ClearanceKeepsTheBottomAboveTheTaskBarAndNeverBelowOnePoint) {
    const QRectF tall = placePanel(under(kButtonNearRightEdge, {404, 2000}, 24.0));
    EXPECT_EQ(tall.top(), 70 + 24);
    EXPECT_EQ(tall.bottom(), 874);
    EXPECT_EQ(tall.height(), 874 - 70 - 24);

    const QRectF small = placePanel(under(kButtonNearRightEdge, {404, 300}, 24.0));
    EXPECT_EQ(small.height(), 300);

    const QRectF cramped = placePanel(under(QRectF(1380, 80, 20, 24), {404, 300}, 24.0));  // button near the bottom
    EXPECT_EQ(cramped.height(), 1);
}

TEST(PanelPlacement, LandsOnDevicePixelsOfATwiceScreen) {
    PanelPlacementInput input = under(QRectF(690.3, 876, 20, 24), {404.3, 352.7});
    input.scale = 2;
    const QRectF frame = placePanel(input);
    EXPECT_DOUBLE_EQ(frame.width(), 404);      // 808.6 device pixels round down
    EXPECT_DOUBLE_EQ(frame.left(), 498.5);     // 700.3 − 202 = 498.3 → 996.6 px → 997 px
    EXPECT_DOUBLE_EQ(frame.height(), 352.5);
}

TEST(PanelPlacement, PinnedCornerOverridesTheButton) {
    PanelPlacementInput input = under(kButtonNearRightEdge, {404, 500});
    input.pinnedTopLeft = QPointF(600, 800);
    EXPECT_EQ(placePanel(input), QRectF(600, 300, 404, 500));

    input.bottomClearance = 24;
    input.contentSize = {404, 900};
    EXPECT_EQ(placePanel(input), QRectF(600, 94, 404, 706));  // shortened to the room above the clearance
}

TEST(PanelPlacement, MaximumContentHeight) {
    const QRectF visible(0, 70, 1440, 806);
    EXPECT_EQ(maximumPanelContentHeight(kButtonNearRightEdge, visible, 1, 24, std::nullopt), 874 - 70 - 24);
    EXPECT_EQ(maximumPanelContentHeight(kButtonNearRightEdge, visible, 1, 24, 700.0), 700 - 70 - 24);
    EXPECT_EQ(maximumPanelContentHeight(QRectF(0, 50, 20, 24), visible, 1, 24, std::nullopt), 1);
}

TEST(PanelPlacement, ShownPanelSitsUnderItsStatusButton) {
    test::PanelFixture fixture;
    auto panel = fixture.makePanel(test::PanelFixture::quickLaunchOptions());
    panel->setContentSize({404, 300});
    fixture.show(*panel);
    EXPECT_EQ(panel->window()->frame(), test::PanelFixture::frameUnderButton(300));
    EXPECT_EQ(panel->window()->geometry(), QRect(813, 26, 404, 300));
    EXPECT_TRUE(fixture.button()->isHighlighted());
    EXPECT_EQ(panel->window()->property("level").toInt(), 25);
    EXPECT_TRUE(panel->window()->windowFlags().testFlag(Qt::Tool));
    EXPECT_TRUE(panel->window()->windowFlags().testFlag(Qt::FramelessWindowHint));

    // With a task bar (bottom clearance 24), the maximum is the room under the button.
    auto todo = fixture.makePanel(test::PanelFixture::todoOptions());
    StatusButtonAnchor anchor(fixture.button(), &fixture.bar);
    EXPECT_EQ(todo->maximumContentHeight(&anchor), 840 - 26 - 24);
    EXPECT_EQ(panel->maximumContentHeight(&anchor), std::nullopt);  // no clearance, no maximum
}

TEST(PanelPlacement, AnchorWithoutWindowLeavesTheFrameAlone) {
    test::PanelFixture fixture;
    auto panel = fixture.makePanel(test::PanelFixture::quickLaunchOptions());
    fixture.show(*panel);
    const QRectF before = panel->window()->frame();
    fixture.button()->setWindow(std::nullopt);
    panel->setContentSize({404, 500});
    test::drainEvents();
    EXPECT_EQ(panel->positionedFrame(), std::nullopt);
    EXPECT_EQ(panel->window()->frame(), before);
}

// Tray anchors (a tray icon, an activation point, or the corner standing in for them)
// keep the panel inside the visible frame (0, 70)–(1440, 876), and open above an
// anchor in its lower half.
TEST(PanelPlacement, ATrayAnchorHighOnTheScreenHangsThePanelUnderItInsideTheVisibleFrame) {
    PanelPlacementInput input = under(QRectF(700, 890, 0, 0), {404, 300});  // a click in a top tray
    input.trayAnchor = true;
    EXPECT_EQ(placePanel(input), QRectF(498, 876 - 2 - 300, 404, 300));  // under the visible frame's top

    input.anchor = QRectF(1430, 890, 0, 0);  // at the right edge: 8 pt inside the visible frame
    EXPECT_EQ(placePanel(input).right(), 1440 - 8);

    input.anchor = QRectF(700, 600, 22, 22);  // an icon inside the visible frame (a side panel)
    EXPECT_EQ(placePanel(input).bottom(), 598);

    input.contentSize = {404, 2000};  // too tall: pushed back into the visible frame, not onto the task bar
    EXPECT_EQ(placePanel(input), QRectF(509, 70 + 8, 404, 806 - 16));
}

TEST(PanelPlacement, ATrayAnchorLowOnTheScreenOpensThePanelAboveIt) {
    PanelPlacementInput input = under(QRectF(700, 30, 22, 22), {404, 300});  // an icon in a bottom tray
    input.visibleFrame = QRectF(0, 60, 1440, 840);                           // that tray's panel below
    input.trayAnchor = true;
    EXPECT_EQ(placePanel(input), QRectF(509, 60 + 2, 404, 300));  // bottom 2 pt above the visible frame

    input.contentSize = {404, 2000};  // too tall: no taller than the visible frame less 8 pt each side
    EXPECT_EQ(placePanel(input), QRectF(509, 62, 404, 840 - 16));

    input.bottomClearance = 24;  // with a clearance: shortened to the room above, under the clearance
    EXPECT_EQ(placePanel(input), QRectF(509, 62, 404, 900 - 24 - 62));
    EXPECT_EQ(maximumPanelContentHeight(input.anchor, input.visibleFrame, 1, 24, std::nullopt, true), 900 - 24 - 62);
    // A strip button is never low: the flag alone turns this on.
    EXPECT_EQ(maximumPanelContentHeight(input.anchor, input.visibleFrame, 1, 24, std::nullopt), 1);

    input.pinnedTopLeft = QPointF(509, 700);  // shown and pinned: grows down from its top as any panel
    input.contentSize = {404, 300};
    EXPECT_EQ(placePanel(input), QRectF(509, 400, 404, 300));
}

TEST(PanelPlacement, ShownPanelOfATrayItemOpensWhereTheTrayActivatedIt) {
    test::PanelFixture fixture;
    fixture.bar.setReportsGeometry(false);
    fixture.button()->setWindow(std::nullopt);
    auto panel = fixture.makePanel(test::PanelFixture::quickLaunchOptions());
    panel->setContentSize({404, 300});
    fixture.button()->setReportedPlace(StatusItemPlace{QRectF(300, 880, 0, 0), StatusItemPlace::Source::activation});
    fixture.show(*panel);
    ASSERT_TRUE(panel->isVisible());
    // A click in a tray at the bottom (below the visible frame, which ends at 840): above it.
    EXPECT_EQ(panel->window()->geometry(), QRect(98, 840 - 2 - 300, 404, 300));

    panel->performClose();
    fixture.button()->setReportedPlace(std::nullopt);  // nothing known: the top-right corner
    fixture.show(*panel);
    EXPECT_EQ(panel->window()->geometry(), QRect(1440 - 8 - 404, 24 + 2, 404, 300));
    EXPECT_TRUE(fixture.button()->isHighlighted());
}
