// The display-frame animator on the fake frame clock: completions, re-targeting,
// stopping, and a window that goes away.
#include <gtest/gtest.h>
#include <memory>

#include "platform/motion/FakeFrameClock.h"
#include "shell/panel/PanelFrameAnimator.h"

using namespace quillon;

namespace {

// Members are built in declaration order and destroyed in reverse, so the clock exists before the
// animator that is constructed with it and outlives it. The window is held by pointer so that a
// test can destroy it in mid-animation.
class PanelFrameAnimatorTest : public ::testing::Test {
protected:
    PanelFrameAnimatorTest() : window(std::make_unique<MenuBarPanelWindow>()), animator(clock) {
        window->setFrame(QRectF(100, 40, 404, 200));
    }

    FakeFrameClock clock;
    std::unique_ptr<MenuBarPanelWindow> window;
    PanelFrameAnimator animator;
};

}  // namespace

// The window already has the requested frame, so the completion runs inside animate and the clock
// is not started, despite the nonzero duration.
TEST_F(PanelFrameAnimatorTest, AlreadyThereCompletesBeforeReturning) {
    int completions = 0;
    animator.animate(window.get(), QRectF(100, 40, 404, 200), 0.34, [&] { ++completions; });
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(animator.isRunning());
    EXPECT_FALSE(clock.isTicking());
}

TEST_F(PanelFrameAnimatorTest, RunsToTheExactDestinationAndCompletesOnce) {
    int completions = 0;
    const QRectF destination(100, 40, 404, 400);
    animator.animate(window.get(), destination, 0.34, [&] { ++completions; });
    ASSERT_TRUE(animator.isRunning());
    clock.runFrame();
    EXPECT_GT(window->frame().height(), 200);  // the first frame already moves
    EXPECT_EQ(completions, 0);
    clock.runUntilIdle();
    // Compared exactly: the last frame must be the destination itself, not a rounded or nearly
    // finished height.
    EXPECT_EQ(window->frame(), destination);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(animator.isRunning());
}

TEST_F(PanelFrameAnimatorTest, ZeroDurationStopsTheRunningAnimationWithoutItsCompletion) {
    int first = 0;
    int second = 0;
    animator.animate(window.get(), QRectF(100, 40, 404, 400), 0.34, [&] { ++first; });
    clock.runFrame();
    // A zero duration sets the frame and calls its completion before returning, replacing the
    // animation under way.
    animator.animate(window.get(), QRectF(100, 40, 404, 300), 0, [&] { ++second; });
    EXPECT_EQ(second, 1);
    EXPECT_EQ(window->frame(), QRectF(100, 40, 404, 300));
    // Gives the replaced animation a chance to go on, which would show up as a call to its
    // completion.
    clock.runUntilIdle();
    EXPECT_EQ(first, 0);
}

TEST_F(PanelFrameAnimatorTest, SameDestinationAgainChangesNothing) {
    int first = 0;
    int second = 0;
    const QRectF destination(100, 40, 404, 400);
    animator.animate(window.get(), destination, 0.34, [&] { ++first; });
    clock.runFrame();
    // The start time serves as a marker: a restarted motion would begin at the later clock time,
    // after the frame just run.
    const double start = animator.motion().start;
    animator.animate(window.get(), destination, 0.34, [&] { ++second; });
    // The running motion keeps its first caller's completion, and the second caller's is dropped.
    // With a different destination it is the other way round.
    EXPECT_EQ(animator.motion().start, start);
    clock.runUntilIdle();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(PanelFrameAnimatorTest, RetargetingContinuesFromWhereTheWindowIsAndReportsToTheLatestCaller) {
    int first = 0;
    int second = 0;
    animator.animate(window.get(), QRectF(100, 40, 404, 400), 0.34, [&] { ++first; });
    for (int i = 0; i < 8; ++i) clock.runFrame();
    const QRectF midway = window->frame();
    // Read before the next animate call, which replaces the motion. The speed passes uncapped:
    // growing from 200 to 400 peaks at 6 · 200 · 0.25 / 0.34 ≈ 882, while the cap for the new
    // target is 3 · (500 - height) / 0.34, at least as much for any height up to 400.
    const double speed = animator.motion().carriedVelocity(clock.now());
    animator.animate(window.get(), QRectF(100, 40, 404, 500), 0.34, [&] { ++second; });
    EXPECT_EQ(animator.motion().source, midway);
    EXPECT_NEAR(animator.motion().heightCurve.initialVelocity, speed, 1e-9);
    double previous = midway.height();
    while (clock.runFrame()) {
        EXPECT_GE(window->frame().height(), previous);  // no jerk backwards
        EXPECT_EQ(window->frame().top(), 40);
        previous = window->frame().height();
    }
    EXPECT_EQ(window->frame().height(), 500);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(PanelFrameAnimatorTest, StopLeavesTheFrameWhereItStands) {
    int completions = 0;
    animator.animate(window.get(), QRectF(100, 40, 404, 400), 0.34, [&] { ++completions; });
    clock.runFrame();
    const QRectF standing = window->frame();
    animator.stop();
    // Stopping again when nothing runs must be harmless.
    animator.stop();
    // Well beyond the 0.34 duration, so an animation that was still alive would have moved the
    // window and completed.
    clock.advance(1);
    EXPECT_EQ(window->frame(), standing);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(clock.isTicking());
}

TEST_F(PanelFrameAnimatorTest, AWindowThatGoesAwayEndsTheAnimationSilently) {
    int completions = 0;
    animator.animate(window.get(), QRectF(100, 40, 404, 400), 0.34, [&] { ++completions; });
    clock.runFrame();
    // The animator was handed a plain pointer to this window, so it has to notice the destruction
    // by the next frame, end there and leave the completion uncalled.
    window.reset();
    clock.runFrame();
    EXPECT_FALSE(animator.isRunning());
    EXPECT_EQ(completions, 0);
}
