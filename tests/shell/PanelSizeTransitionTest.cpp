// Animated size transitions: hidden panels, same-size measurements, measuring limits,
// replaced transactions and the reduced form.
#include <gtest/gtest.h>

#include "shell/panel/PanelResizePresentation.h"
#include "tests/shell/PanelTestSupport.h"

using namespace quillon;

namespace {

// Each test starts with a hidden panel holding solid content at 344 × 300, and shows it when the
// transition should really run. Two fakes then drive it: drainEvents turns the event loop for
// queued steps and completions, and fixture.clock delivers the frames that move the window.
class PanelSizeTransitionTest : public ::testing::Test {
protected:
    void SetUp() override {
        panel = fixture.makePanel(test::PanelFixture::pomodoroOptions());
        panel->setContent(test::solidView());
        panel->setContentSize({344, 300});
    }
    // Alternates the two because each can wake the other: queued steps start frames, and the end
    // of the frames queues the completion. Running the clock once would stop before that
    // completion.
    void finishAnimations() {
        for (int i = 0; i < 5; ++i) {
            fixture.clock.runUntilIdle();
            test::drainEvents();
        }
    }

    // Declared before the panel and so destroyed after it: members go in reverse order, and the
    // panel was built from this fixture's objects.
    test::PanelFixture fixture;
    std::unique_ptr<MenuBarPanel> panel;
};

}  // namespace

TEST_F(PanelSizeTransitionTest, HiddenPanelAppliesTheUpdateAndCompletesAtOnce) {
    int updates = 0;
    int completions = 0;
    PanelResizeContent content;
    content.update = [&] { ++updates; };
    // No event loop turn follows, so the update, the new size and the completion must all be done
    // before animateSize returns.
    panel->animateSize({344, 420}, 0.3, content, [&] { ++completions; });
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(panel->isSizeTransitionRunning());
    EXPECT_EQ(panel->contentSize(), QSizeF(344, 420));
}

TEST_F(PanelSizeTransitionTest, SameMeasuredSizeSetsTheFrameWithoutAnimating) {
    fixture.show(*panel);
    int measurements = 0;
    int completions = 0;
    PanelResizeContent content;
    content.measuredTargetSize = [&] {
        ++measurements;
        return QSizeF(344, 300);  // the content did not change its size after all
    };
    panel->animateSize({344, 420}, 0.3, content, [&] { ++completions; });
    test::drainEvents();
    EXPECT_EQ(measurements, 1);
    ASSERT_NE(panel->resizePresentation(), nullptr);
    fixture.time.advance(1.0 / 60);  // content still at its old size gets two more chances
    test::drainEvents();
    fixture.time.advance(1.0 / 60);
    test::drainEvents();
    // One measurement on the first drain, plus one for each of the two 1/60 s steps.
    EXPECT_EQ(measurements, 3);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(fixture.clock.isTicking());
    EXPECT_EQ(panel->resizePresentation(), nullptr);
    // The measured 300 wins over the 420 asked for.
    EXPECT_EQ(panel->window()->frame().height(), 300);
}

TEST_F(PanelSizeTransitionTest, RestlessContentIsMeasuredAtMostNineTimes) {
    fixture.show(*panel);
    int measurements = 0;
    PanelResizeContent content;
    // Returns 320, 330 and so on, never the same height twice, so the size cannot settle; the
    // ninth call gives 310 + 90 = 400.
    content.measuredTargetSize = [&] { return QSizeF(344, 310 + 10 * ++measurements); };
    int completions = 0;
    panel->animateSize({344, 320}, 0.3, content, [&] { ++completions; });
    test::drainEvents(40);
    EXPECT_EQ(measurements, 9);
    EXPECT_EQ(panel->contentSize(), QSizeF(344, 400));  // the last measurement is used
    ASSERT_NE(panel->resizePresentation(), nullptr);
    EXPECT_TRUE(panel->resizePresentation()->isPrepared());
    finishAnimations();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(panel->window()->frame().height(), 400);
}

TEST_F(PanelSizeTransitionTest, OnlyTheNewerOfTwoTransitionsCompletes) {
    fixture.show(*panel);
    int first = 0;
    int second = 0;
    int updates = 0;
    PanelResizeContent content;
    content.update = [&] { ++updates; };
    panel->animateSize({344, 420}, 0.3, content, [&] { ++first; });
    // Called before any event loop turn, so the first transition's update is still queued. Both
    // share one counter: 2 would mean the replaced one had run as well. Its completion is dropped
    // too, so callers cannot count on one for each call.
    panel->animateSize({344, 380}, 0.3, content, [&] { ++second; });
    finishAnimations();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(updates, 1);  // the replaced transaction's queued steps ended silently
    EXPECT_EQ(panel->window()->frame().height(), 380);
}

TEST_F(PanelSizeTransitionTest, WindowGrowsDownwardsUnderThePresentation) {
    fixture.show(*panel);
    const QRectF start = panel->window()->frame();
    PanelResizeContent content;
    content.sourceUpperHeight = content.targetUpperHeight = 60;
    content.footerHeight = 40;
    panel->animateSize({344, 420}, 0.3, content, [] {});
    test::drainEvents();
    PanelResizePresentation* presentation = panel->resizePresentation();
    ASSERT_NE(presentation, nullptr);
    double previous = start.height();
    while (fixture.clock.runFrame()) {
        const QRectF frame = panel->window()->frame();
        EXPECT_EQ(frame.top(), start.top());
        EXPECT_GE(frame.height(), previous);
        previous = frame.height();
        test::drainEvents(2);
        // The presentation may be gone after the drain that follows the last frame, so the raw
        // pointer is used only while the panel still has one. With a footer 40 high, a window 350
        // high puts the footer's top at 310.
        if (panel->resizePresentation()) {
            EXPECT_EQ(presentation->footerTop(), frame.height() - 40);
        }
    }
    test::drainEvents();
    EXPECT_EQ(panel->window()->frame().height(), 420);
    EXPECT_EQ(panel->resizePresentation(), nullptr);
}

TEST_F(PanelSizeTransitionTest, ReducedMotionJumpsToTheNewSize) {
    fixture.motion.set(true);
    fixture.show(*panel);
    int completions = 0;
    panel->animateSize({344, 420}, 0.3, PanelResizeContent{}, [&] { ++completions; });
    test::drainEvents();
    EXPECT_EQ(panel->window()->frame().height(), 420);
    EXPECT_EQ(fixture.clock.framesDelivered(), 0);
    EXPECT_EQ(completions, 1);
}
