// Plain size changes: coalesced repositioning, live resizes, reduced motion, sizes that
// wait for a transition, frozen frames, and the shared sizing record.
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "shell/panel/MenuBarPanelSizing.h"
#include "tests/shell/PanelTestSupport.h"

using namespace quillon;

TEST(PanelSizing, WritesInOnePassMoveTheWindowOnceToTheLastSize) {
    test::PanelFixture fixture;
    auto panel = fixture.makePanel(test::PanelFixture::quickLaunchOptions());
    panel->setContentSize({404, 300});
    fixture.show(*panel);
    // Connected after the panel is shown, so a resize during opening is not counted.
    QSignalSpy resized(panel->window(), &MenuBarPanelWindow::contentResized);

    panel->setContentSize({404, 310});
    panel->setContentSize({404, 320});
    panel->setContentSize({404, 330});
    EXPECT_EQ(panel->window()->frame().height(), 300);  // nothing moves before the next pass
    test::drainEvents();
    EXPECT_EQ(resized.count(), 1);
    EXPECT_EQ(panel->window()->frame(), test::PanelFixture::frameUnderButton(330));

    panel->setContentSize({404, 330});  // the same size again: nothing is scheduled
    test::drainEvents();
    EXPECT_EQ(resized.count(), 1);
}

TEST(PanelSizing, LiveResizeAnimatesTheWindowWithItsTopEdgeStill) {
    test::PanelFixture fixture;
    auto panel = fixture.makePanel(test::PanelFixture::todoOptions());
    panel->setContent(test::solidView());
    panel->setContentSize({404, 300});
    fixture.show(*panel);
    ASSERT_EQ(panel->window()->frame(), test::PanelFixture::frameUnderButton(300));

    panel->resizeForContentChange({404, 500}, false);
    EXPECT_TRUE(panel->isLiveAnimationRunning());
    EXPECT_EQ(panel->content()->height(), 500);  // the content takes its final size at once
    double previous = 300;
    int frames = 0;
    while (fixture.clock.runFrame()) {
        const QRectF frame = panel->window()->frame();
        // Coordinates are y-down here, so a constant top with a growing height means that the
        // bottom edge alone moves.
        EXPECT_EQ(frame.top(), 26);
        EXPECT_GE(frame.height(), previous);
        previous = frame.height();
        ++frames;
    }
    // 0.34 s at 60 frames a second is 20.4 frames, so with this tolerance 19 to 22 frames pass.
    EXPECT_NEAR(frames, 0.34 * 60, 2);
    EXPECT_EQ(panel->window()->frame(), test::PanelFixture::frameUnderButton(500));
    EXPECT_EQ(panel->liveContentContainer()->size(), QSize(404, 500));
}

TEST(PanelSizing, ReducedMotionSetsTheFrameAtOnceAndStopsARunningAnimation) {
    test::PanelFixture fixture;
    auto panel = fixture.makePanel(test::PanelFixture::todoOptions());
    panel->setContent(test::solidView());
    panel->setContentSize({404, 300});
    fixture.show(*panel);
    panel->resizeForContentChange({404, 500}, false);
    // One frame leaves the window on its way to 500, so the reduced resize has a running animation
    // to stop. No events are drained after that call: the frame must be at 400 when it returns.
    fixture.clock.runFrame();

    panel->resizeForContentChange({404, 400}, true);
    EXPECT_FALSE(panel->isLiveAnimationRunning());
    EXPECT_EQ(panel->window()->frame(), test::PanelFixture::frameUnderButton(400));
    // The panel keeps the flag passed to the resize. The write below carries none, so it relies on
    // this kept state to skip the live animation.
    EXPECT_TRUE(panel->contentMotionReduced());

    // A content-size write of a measured panel then also lands at once.
    panel->setContentSize({404, 350});
    test::drainEvents();
    EXPECT_FALSE(panel->isLiveAnimationRunning());
    EXPECT_EQ(panel->window()->frame().height(), 350);
}

TEST(PanelSizing, DesktopSettingDecidesTheInitialMotionAndItsChanges) {
    test::PanelFixture fixture;
    // Set before the panel is made, to check that the setting is read at creation; the later
    // change must reach the existing panel without any resize.
    fixture.motion.set(true);
    auto panel = fixture.makePanel(test::PanelFixture::pomodoroOptions());
    EXPECT_TRUE(panel->contentMotionReduced());
    fixture.motion.set(false);
    EXPECT_FALSE(panel->contentMotionReduced());
}

TEST(PanelSizing, LiveResizeToTheCurrentFrameDoesNothing) {
    test::PanelFixture fixture;
    auto panel = fixture.makePanel(test::PanelFixture::todoOptions());
    panel->setContentSize({404, 300});
    fixture.show(*panel);
    // The target frame equals the current one, so the frame clock must not even start.
    panel->resizeForContentChange({404, 300}, false);
    EXPECT_FALSE(panel->isLiveAnimationRunning());
    EXPECT_FALSE(fixture.clock.isTicking());
}

TEST(PanelSizing, HiddenPanelOnlyRecordsTheSizeAndOpensAtIt) {
    test::PanelFixture fixture;
    auto panel = fixture.makePanel(test::PanelFixture::todoOptions());
    // With no window on screen there is nothing to animate, so the size is kept in contentSize and
    // opening places the window from it.
    panel->resizeForContentChange({404, 280}, false);
    EXPECT_EQ(panel->contentSize(), QSizeF(404, 280));
    EXPECT_FALSE(panel->isLiveAnimationRunning());
    fixture.show(*panel);
    EXPECT_EQ(panel->window()->frame(), test::PanelFixture::frameUnderButton(280));
}

TEST(PanelSizing, HeightReportedDuringATransitionWaitsAndThenAnimates) {
    test::PanelFixture fixture;
    auto panel = fixture.makePanel(test::PanelFixture::pomodoroOptions());
    panel->setContent(test::solidView());
    panel->setContentSize({344, 300});
    fixture.show(*panel);

    bool done = false;
    // No content description is passed, so there is no callback to measure the target again and it
    // stays 360.
    panel->animateSize({344, 360}, 0.3, std::nullopt, [&] { done = true; });
    // This size must not disturb the running transition, so it is held in pendingContentSize until
    // that ends.
    panel->setContentSize({344, 450});
    EXPECT_EQ(panel->pendingContentSize(), QSizeF(344, 450));
    // The order matters: the first drain runs the transition's queued steps, the clock then plays
    // its frames, and the second drain delivers the completion, after which the pending size is
    // taken up.
    test::drainEvents();
    fixture.clock.runUntilIdle();
    test::drainEvents();
    EXPECT_TRUE(done);
    EXPECT_EQ(panel->window()->frame().height(), 360);
    EXPECT_FALSE(panel->pendingContentSize());
    EXPECT_TRUE(panel->isLiveAnimationRunning());  // the waiting size follows with the live animation
    fixture.clock.runUntilIdle();
    EXPECT_EQ(panel->window()->frame().height(), 450);
}

TEST(PanelSizing, FrozenFrameIgnoresSizesUntilTheDragEnds) {
    test::PanelFixture fixture;
    auto panel = fixture.makePanel(test::PanelFixture::quickLaunchOptions());
    panel->setContentSize({404, 300});
    fixture.show(*panel);

    panel->freezeFrameUntilClose();
    // The frame stays at 300, but the size is not lost: no further write follows the end of the
    // freeze, so the panel must have remembered 420.
    panel->setContentSize({404, 420});
    test::drainEvents();
    EXPECT_EQ(panel->window()->frame().height(), 300);

    // The drag ended: the size reported while it ran is applied.
    panel->endFrameFreeze();
    test::drainEvents();
    EXPECT_EQ(panel->window()->frame().height(), 420);
}

TEST(PanelSizing, FreezingAHiddenPanelChangesNothing) {
    test::PanelFixture fixture;
    auto panel = fixture.makePanel(test::PanelFixture::quickLaunchOptions());
    // The panel was never shown, so the call is ignored; otherwise it could later open with its
    // frame already frozen.
    panel->freezeFrameUntilClose();
    EXPECT_FALSE(panel->isFrameFrozen());
}

TEST(PanelSizing, SharedRecordPublishesOnlyChangesOfTheMaximum) {
    MenuBarPanelSizing sizing;
    EXPECT_EQ(sizing.maximumHeight(), 640);
    EXPECT_EQ(sizing.naturalHeight(), 352);
    QSignalSpy changed(&sizing, &MenuBarPanelSizing::maximumHeightChanged);
    // 640 is already the default and the second 500 repeats the first, so one of the three writes
    // signals.
    sizing.setMaximumHeight(640);
    sizing.setMaximumHeight(500);
    sizing.setMaximumHeight(500);
    EXPECT_EQ(changed.count(), 1);
    sizing.setNaturalHeight(700);
    // The maximum limits the opening height: 700 is wanted, 500 allowed, so 500 is used.
    EXPECT_EQ(sizing.openingHeight(), 500);
}
