// The pure parts of the menu-bar motto: the layout text and presented mode, the
// vertical change, the marquee and the whole-pixel steps of its band, and the layer
// state with its frame needs.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "mottos/menubar/MottoMarquee.h"
#include "mottos/menubar/MottoMarqueeSteps.h"
#include "mottos/menubar/MottoMenuBarText.h"
#include "mottos/menubar/MottoStatusTextState.h"
#include "mottos/menubar/MottoVerticalSlide.h"
#include "tests/mottos/MottoFixtures.h"
#include "ui-kit/style/Typography.h"

namespace quillon::test {
namespace {

// Built on first use rather than during static initialisation, because Qt expects its application
// object to exist before fonts are made. The reference stays valid for the whole run.
const QFont& menuFont() {
    static const QFont font = MenuBarTypography::font(0);
    return font;
}

// The snapshot is taken by value, so the caller's stays as it is and can be reused with another
// mode.
MottoSnapshot withMode(MottoSnapshot snapshot, MottoDisplayMode mode) {
    snapshot.mode = mode;
    return snapshot;
}

// --- Layout text and mode ------------------------------------------------------

TEST(MottoMenuBarTextTest, LayoutTextIsTheWidestDisplayedMottoAsOneLine) {
    // Mottos 3 and 4 are longer than the expected result, so counting a hidden or an archived one
    // would show up as a wrong text. The line break in motto 2 becomes a single blank.
    const MottoSnapshot snapshot = snapshotOf({
        motto(1, "short"),
        motto(2, "a much longer\nmotto"),
        motto(3, "an even longer one, but hidden here", MottoRegion::hidden),
        motto(4, "an archived one that is the longest of all", MottoRegion::displayed, Date(800000000.0)),
        motto(5, "mid"),
    });
    EXPECT_EQ(MottoMenuBarText::layoutText(withMode(snapshot, MottoDisplayMode::vertical), menuFont()),
              QStringLiteral("a much longer motto"));
    EXPECT_EQ(MottoMenuBarText::layoutText(withMode(snapshot, MottoDisplayMode::direct), menuFont()),
              QStringLiteral("a much longer motto"));
    // A horizontal line shows the displayed mottos together, so its layout text is all of them
    // joined in list order, not just the widest.
    EXPECT_EQ(MottoMenuBarText::layoutText(withMode(snapshot, MottoDisplayMode::horizontal), menuFont()),
              QStringLiteral("short  \u00B7  a much longer motto  \u00B7  mid"));
}

TEST(MottoMenuBarTextTest, AmongEquallyWideMottosTheFirstSizesTheItem) {
    // Digits of the menu-bar font are tabular: "12" and "34" are equally wide.
    const MottoSnapshot snapshot = snapshotOf({motto(1, "12"), motto(2, "34")});
    // The premise of the test: if the two widths differed, the result below would say nothing
    // about ties. On a tie the first stays, so a later motto has to be strictly wider to replace
    // it.
    ASSERT_EQ(MottoMenuBarText::width("12", menuFont()), MottoMenuBarText::width("34", menuFont()));
    EXPECT_EQ(MottoMenuBarText::layoutText(snapshot, menuFont()), QStringLiteral("12"));
}

TEST(MottoMenuBarTextTest, NoDisplayedMottoGivesAnEmptyLayoutText) {
    const MottoSnapshot snapshot = snapshotOf({motto(1, "hidden", MottoRegion::hidden)});
    // The horizontal mode matters here too: joining no mottos must not leave a lone separator.
    for (MottoDisplayMode mode : kMottoDisplayModes) {
        EXPECT_TRUE(MottoMenuBarText::layoutText(withMode(snapshot, mode), menuFont()).isEmpty());
    }
}

TEST(MottoMenuBarTextTest, AHorizontalLineOfOneMottoIsPresentedDirect) {
    struct Case {
        MottoDisplayMode mode;
        MottoSnapshot snapshot;
        MottoDisplayMode presented;
    };
    // The hidden B does not count, so this snapshot has one motto to show and its horizontal line
    // has nothing to join. The vertical mode is kept even for a single motto.
    const MottoSnapshot one = snapshotOf({motto(1, "A"), motto(2, "B", MottoRegion::hidden)});
    const MottoSnapshot two = snapshotOf({motto(1, "A"), motto(2, "B")});
    const Case cases[] = {
        {MottoDisplayMode::horizontal, one, MottoDisplayMode::direct},
        {MottoDisplayMode::horizontal, two, MottoDisplayMode::horizontal},
        {MottoDisplayMode::vertical, one, MottoDisplayMode::vertical},
        {MottoDisplayMode::direct, two, MottoDisplayMode::direct},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MottoMenuBarText::presentedMode(withMode(c.snapshot, c.mode)), c.presented) << caseName(c.mode).toStdString();
    }
}

// --- Vertical change -----------------------------------------------------------

TEST(MottoVerticalSlideTest, TheNewTextRisesFromBelowWhileTheOldLeavesUpward) {
    // The arguments are the height to travel, whether motion is reduced, and the start time.
    // Offsets grow downward, so the new text starts 22 below its place and the old one ends 22
    // above.
    const MottoVerticalSlide slide(22, false, 10.0);
    EXPECT_EQ(slide.duration(), 0.35);
    const MottoSlideSample start = slide.sample(10.0);
    EXPECT_DOUBLE_EQ(start.incomingOffset, 22);
    EXPECT_DOUBLE_EQ(start.outgoingOffset, 0);
    EXPECT_EQ(start.incomingOpacity, 1);
    EXPECT_EQ(start.outgoingOpacity, 1);

    double previous = 22;
    // Each sample must lie strictly above the last, so the curve may neither stall nor overshoot
    // at these steps.
    for (double t = 10.05; t < 10.35; t += 0.05) {
        const MottoSlideSample sample = slide.sample(t);
        EXPECT_LT(sample.incomingOffset, previous) << t;
        EXPECT_NEAR(sample.outgoingOffset, sample.incomingOffset - 22, 1e-9) << "both move together";
        previous = sample.incomingOffset;
    }
    // The curve (0.4, 0) (0.2, 1) is past three quarters of the way at half time.
    EXPECT_GT(slide.progress(10.175), 0.75);
    // A linear slide would be at 0.5 here. The curve gives about 0.78, so the two bounds reject a
    // wrong curve without fixing the exact solver result.
    EXPECT_LT(slide.progress(10.175), 0.85);

    EXPECT_FALSE(slide.isFinished(10.349));
    // The end itself counts as finished. In doubles 10.35 - 10 comes out slightly below 0.35,
    // while 10 + 0.35 rounds to 10.35, so rewriting the comparison in isFinished() can break this
    // line.
    EXPECT_TRUE(slide.isFinished(10.35));
    // The default sample is the end state, with the new text at offset 0 and fully opaque.
    EXPECT_EQ(slide.sample(10.35), MottoSlideSample{}) << "only the new text, in place";
}

TEST(MottoVerticalSlideTest, WithReducedMotionTheTextsCrossFadeInPlace) {
    const MottoVerticalSlide slide(22, true, 0.0);
    EXPECT_EQ(slide.duration(), 0.18);
    const MottoSlideSample start = slide.sample(0);
    EXPECT_EQ(start.incomingOpacity, 0);
    EXPECT_EQ(start.outgoingOpacity, 1);
    // Half of 0.18 seconds. The opacities add up to 1, and the new text is already past one half
    // because the fade is eased rather than linear.
    const MottoSlideSample middle = slide.sample(0.09);
    EXPECT_EQ(middle.incomingOffset, 0);
    EXPECT_EQ(middle.outgoingOffset, 0);
    EXPECT_NEAR(middle.incomingOpacity + middle.outgoingOpacity, 1, 1e-9);
    EXPECT_GT(middle.incomingOpacity, 0.5);
    EXPECT_TRUE(slide.isFinished(0.18));
}

// --- Marquee -------------------------------------------------------------------

TEST(MottoMarqueeTest, RunsLeftAtTwentyFivePointsASecondAndStartsOverAfterOneSegment) {
    // A segment of 100 points at 25 points a second gives the period of 4 seconds. At 8.9 the text
    // has run 3.9 seconds, or 97.5 points; at 9.4 it is 0.4 seconds into the second loop, or 10
    // points.
    const MottoMarquee marquee(100, 5.0);
    EXPECT_EQ(marquee.period(), 4.0);
    EXPECT_EQ(marquee.offset(5.0), 0);
    EXPECT_DOUBLE_EQ(marquee.offset(6.0), -25);
    EXPECT_DOUBLE_EQ(marquee.offset(8.9), -97.5);
    EXPECT_NEAR(marquee.offset(9.0), 0, 1e-9) << "the copy stands where the first began";
    EXPECT_NEAR(marquee.offset(9.4), -10, 1e-9);
    EXPECT_EQ(marquee.offset(4.0), 0) << "nothing moves before it begins";
}

TEST(MottoMarqueeTest, APauseHoldsThePositionAndResumingContinuesFromIt) {
    MottoMarquee marquee(100, 0.0);
    marquee.pause(1.0);
    EXPECT_TRUE(marquee.isPaused());
    EXPECT_DOUBLE_EQ(marquee.offset(3.0), -25);
    // If this call counted, the held position would be -50 instead of -25.
    marquee.pause(2.0);  // already paused: the first pause counts
    // Resuming leaves out the six paused seconds, as if the run had begun at 6: at 8.0 it has
    // moved 2 seconds, or 50 points. The later resume at 9.0 must not shift it again.
    marquee.resume(7.0);
    EXPECT_DOUBLE_EQ(marquee.offset(7.0), -25) << "no jump on resuming";
    EXPECT_DOUBLE_EQ(marquee.offset(8.0), -50);
    marquee.resume(9.0);  // already running
    EXPECT_DOUBLE_EQ(marquee.offset(8.0), -50);
}

// Every moment next() names is the first at which the band's whole-pixel column
// changes: it differs there and nowhere before, over two loops. Origins on exact
// half pixels make the rounding ties that the two ways of rounding settle apart.
TEST(MottoMarqueeStepsTest, EachStepIsTheFirstMomentTheColumnChanges) {
    struct Case {
        double scale;
        double origin;  // the text slot's left edge in the picture, points
        double width;   // the loop segment
    };
    const Case cases[] = {{1, 28.3, 37}, {1, 28.5, 37}, {2, 28.3, 37}, {2, 28.25, 40}, {1.5, 20, 41}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << ", origin " << c.origin);
        MottoStatusGeometry geometry;
        geometry.artworkBounds = QRectF(2, 0, 300, 22);
        // The slot is placed relative to a picture that itself starts at 2, so a column computed
        // from the absolute x instead of the difference would be wrong here.
        geometry.textFrame = QRectF(2 + c.origin, 0, 200, 22);
        const MottoMarquee marquee(c.width, 100);
        const auto column = [&](double t) { return MottoMarqueeSteps::column(geometry, marquee, c.scale, t); };
        // Two full loops include the jump back to the start twice. For scale 1 and width 37 that
        // makes about 2 * (37 + 1) = 76 steps.
        const double end = 100 + 2 * marquee.period();
        int steps = 0;
        // The loop moves on by setting t to the next step, so the check that this step is later
        // than t also keeps it from running forever.
        for (double t = 100; t < end; ++steps) {
            const std::optional<double> next = MottoMarqueeSteps::next(geometry, marquee, c.scale, t);
            ASSERT_TRUE(next);
            ASSERT_GT(*next, t);
            const int here = column(t);
            ASSERT_NE(column(*next), here) << "at " << *next;
            // Unchanged until two microseconds before (a tie is passed by a microsecond).
            const double last = *next - 2e-6;
            // Eight evenly spaced samples reach up to the last moment before the step; the second
            // condition skips them when the gap is shorter than the two microseconds left out.
            for (int k = 1; k <= 8 && last > t; ++k) ASSERT_EQ(column(t + (last - t) * k / 8), here) << "before " << *next;
            t = *next;
        }
        // One step a pixel (25 points a second) and the jump back at the end of each loop.
        EXPECT_NEAR(steps, 2 * (c.width * c.scale + 1), 1);
    }
}

TEST(MottoMarqueeStepsTest, APausedRunHasNoNextStepAndResumesWhereItStood) {
    MottoStatusGeometry geometry;
    geometry.artworkBounds = QRectF(0, 0, 300, 22);
    geometry.textFrame = QRectF(30, 0, 200, 22);
    MottoMarquee marquee(80, 10);
    marquee.pause(10.5);  // 12.5 points in
    EXPECT_EQ(MottoMarqueeSteps::next(geometry, marquee, 2, 11), std::nullopt);
    // The slot starts at 30 points and the text has moved 12.5 to the left: 17.5 points at scale 2
    // are column 35, however long the pause lasts.
    EXPECT_EQ(MottoMarqueeSteps::column(geometry, marquee, 2, 40), 35);
    marquee.resume(40);
    EXPECT_EQ(MottoMarqueeSteps::column(geometry, marquee, 2, 40), 35);
    // 35 pixels is 17.5 points: the next step comes once the edge passes 17.25, 0.01 s on.
    const std::optional<double> next = MottoMarqueeSteps::next(geometry, marquee, 2, 40);
    ASSERT_TRUE(next);
    // The tolerance leaves room for the small nudge past the rounding tie at 17.25 points, which
    // is 34.5 pixels.
    EXPECT_NEAR(*next, 40.01, 1e-5);
    EXPECT_EQ(MottoMarqueeSteps::column(geometry, marquee, 2, *next), 34);
}

// --- Layer state ---------------------------------------------------------------

class MottoStatusTextStateTest : public ::testing::Test {
protected:
    MottoStatusTextState state{menuFont()};
    // Time is handed to each call, so the tests choose their moments as offsets from this value
    // and need no clock.
    double now = 50;

    // The slot of 120 by 22 is set before there is a text; the frame and overflow expectations
    // below build on it.
    void SetUp() override { state.setSize(QSizeF(120, 22), now); }
    double width(const QString& text) const { return MottoMenuBarText::width(text, menuFont()); }
};

TEST_F(MottoStatusTextStateTest, OnlyAChangeBetweenTwoVerticalTextsSlides) {
    struct Case {
        const char* name;
        QString fromText;
        MottoDisplayMode fromMode;
        QString toText;
        MottoDisplayMode toMode;
        bool slides;
    };
    const Case cases[] = {
        {"vertical rotation", "A", MottoDisplayMode::vertical, "B", MottoDisplayMode::vertical, true},
        {"direct rotation", "A", MottoDisplayMode::direct, "B", MottoDisplayMode::direct, false},
        {"vertical to direct", "A", MottoDisplayMode::vertical, "B", MottoDisplayMode::direct, false},
        {"direct to vertical", "A", MottoDisplayMode::direct, "B", MottoDisplayMode::vertical, false},
        {"from empty", "", MottoDisplayMode::vertical, "B", MottoDisplayMode::vertical, false},
        {"to empty", "A", MottoDisplayMode::vertical, "", MottoDisplayMode::vertical, false},
    };
    for (const Case& c : cases) {
        MottoStatusTextState fresh(menuFont());
        fresh.setSize(QSizeF(120, 22), now);
        fresh.update(c.fromText, c.fromMode, now);
        // One second is longer than a slide, so whatever the first update started is over, and the
        // change seen below comes from the second update alone.
        fresh.settle(now + 1);
        const int renders = fresh.renderCount();
        fresh.update(c.toText, c.toMode, now + 1);
        // Each change renders exactly once, whether it slides or not, and also when the new text
        // is empty.
        EXPECT_EQ(fresh.renderCount(), renders + 1) << c.name;
        EXPECT_EQ(fresh.isChanging(), c.slides) << c.name;
        EXPECT_EQ(fresh.outgoingText().has_value(), c.slides) << c.name;
    }
}

TEST_F(MottoStatusTextStateTest, TheSameTextAndModeDoNotRenderAgainAndLineBreaksBecomeBlanks) {
    // A run of line breaks becomes one blank, and the line separator U+2028 counts as a break as
    // well.
    state.update(QStringLiteral("first line\r\n\nsecond\u2028third"), MottoDisplayMode::vertical, now);
    EXPECT_EQ(state.text(), QStringLiteral("first line second third"));
    const int renders = state.renderCount();
    // The raw text differs but flattens to the same line, so the comparison that saves a render
    // must use the flattened text.
    state.update(QStringLiteral("first line\nsecond\nthird"), MottoDisplayMode::vertical, now + 1);
    EXPECT_EQ(state.renderCount(), renders);
}

TEST_F(MottoStatusTextStateTest, AVerticalChangeMovesBothLayersAndThenNeedsNoFrames) {
    state.update("A", MottoDisplayMode::vertical, now);
    EXPECT_EQ(state.frameInterval(), std::nullopt) << "a still text costs nothing per frame";
    state.update("B", MottoDisplayMode::vertical, now);
    EXPECT_EQ(state.frameInterval(), MottoStatusTextState::kFrameInterval);

    // Layers come in drawing order with the outgoing text first. Both are on their way up, one
    // slot height of 22 apart.
    const auto during = state.layers(now + 0.1);
    ASSERT_EQ(during.size(), 2u);
    EXPECT_EQ(during[0].role, MottoTextLayerRole::outgoing);
    EXPECT_EQ(during[1].role, MottoTextLayerRole::current);
    EXPECT_LT(during[0].frame.y(), 0);
    EXPECT_GT(during[1].frame.y(), 0);
    EXPECT_NEAR(during[1].frame.y() - during[0].frame.y(), 22, 1e-9);

    // Calling settle() early is harmless: it ends a change only once its 0.35 seconds are over.
    state.settle(now + 0.3);
    EXPECT_TRUE(state.isChanging()) << "not over yet";
    state.settle(now + 0.35);
    EXPECT_FALSE(state.isChanging());
    EXPECT_EQ(state.frameInterval(), std::nullopt);
    const auto after = state.layers(now + 0.35);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].frame, QRectF(0, 0, 120, 22));
}

TEST_F(MottoStatusTextStateTest, ANewSizeDuringAChangeEndsItAtItsEndState) {
    state.update("A", MottoDisplayMode::vertical, now);
    state.update("B", MottoDisplayMode::vertical, now);
    ASSERT_TRUE(state.isChanging());
    // The slide was set up for the old slot, so a new size ends it at once instead of letting it
    // go on, and the remaining layer fills the new width.
    state.setSize(QSizeF(140, 22), now + 0.1);
    EXPECT_FALSE(state.isChanging());
    EXPECT_EQ(state.outgoingText(), std::nullopt);
    const auto layers = state.layers(now + 0.1);
    ASSERT_EQ(layers.size(), 1u);
    EXPECT_EQ(layers[0].frame, QRectF(0, 0, 140, 22));
    EXPECT_EQ(state.text(), QStringLiteral("B"));
}

TEST_F(MottoStatusTextStateTest, ALineExactlyAsWideAsTheSlotStaysStillAndOnePointMoreLoops) {
    const QString line = QStringLiteral("one  \u00B7  two  \u00B7  three");
    // The slot is measured with the same function and font as the text, so the two widths are
    // equal. Only a line strictly wider than its slot loops.
    state.setSize(QSizeF(width(line), 22), now);
    state.update(line, MottoDisplayMode::horizontal, now);
    EXPECT_FALSE(state.isLooping());
    EXPECT_EQ(state.layers(now + 1).size(), 1u);

    state.setSize(QSizeF(width(line) - 1, 22), now);
    ASSERT_TRUE(state.isLooping());
    // The segment ends with a separator, so the last motto and the first one of the following copy
    // are spaced like two neighbours within the line.
    EXPECT_EQ(state.segmentText(), line + QStringLiteral("  \u00B7  "));
    EXPECT_EQ(state.segmentWidth(), std::ceil(width(state.segmentText())));
    const double segment = state.segmentWidth();
    // The loop began when the size changed at now, so two seconds at 25 points a second put the
    // first layer at -50, with the copy one segment further right.
    const auto layers = state.layers(now + 2);
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_EQ(layers[0].role, MottoTextLayerRole::current);
    EXPECT_EQ(layers[1].role, MottoTextLayerRole::repeat);
    EXPECT_DOUBLE_EQ(layers[0].frame.x(), -50);
    EXPECT_DOUBLE_EQ(layers[1].frame.x(), segment - 50) << "the copy follows right behind";
    EXPECT_EQ(layers[0].frame.width(), segment);
}

TEST_F(MottoStatusTextStateTest, ReducedMotionKeepsALongLineStill) {
    state.setReduceMotion(true, now);
    state.update(QStringLiteral("a line far too long for a slot of one hundred and twenty points"),
                 MottoDisplayMode::horizontal, now);
    EXPECT_FALSE(state.isLooping());
    EXPECT_EQ(state.frameInterval(), std::nullopt);
    // The switch alone starts the marquee, with no new text or size, so the state has to judge the
    // overflow again here.
    state.setReduceMotion(false, now);
    EXPECT_TRUE(state.isLooping()) << "switching it off starts the marquee";
}

TEST_F(MottoStatusTextStateTest, HoveringPausesTheLoopInPlaceAndARebuildUnderThePointerStartsPaused) {
    const QString line = QStringLiteral("a line far too long for a slot of one hundred and twenty points");
    state.update(line, MottoDisplayMode::horizontal, now);
    ASSERT_TRUE(state.isLooping());
    // The result tells whether the hover state changed, so repeating it gives false, and the pause
    // keeps its first moment.
    EXPECT_TRUE(state.setHovered(true, now + 1));
    EXPECT_FALSE(state.setHovered(true, now + 1.5));
    EXPECT_EQ(state.frameInterval(), MottoStatusTextState::kPausedFrameInterval);
    // One second of running before the pause gives -25, which still holds two seconds later. After
    // the pointer leaves, one more second leads to -50.
    EXPECT_DOUBLE_EQ(state.layers(now + 3)[0].frame.x(), -25);
    state.setHovered(false, now + 3);
    EXPECT_EQ(state.frameInterval(), MottoStatusTextState::kFrameInterval);
    EXPECT_DOUBLE_EQ(state.layers(now + 3)[0].frame.x(), -25);
    EXPECT_DOUBLE_EQ(state.layers(now + 4)[0].frame.x(), -50);

    state.setHovered(true, now + 4);
    // A new text builds a new marquee from offset 0 instead of taking over the old position. As
    // the pointer is still there, it starts paused and is still at 0 four seconds later.
    state.update(line + QStringLiteral(" more"), MottoDisplayMode::horizontal, now + 5);
    ASSERT_TRUE(state.marquee());
    EXPECT_TRUE(state.marquee()->isPaused());
    EXPECT_EQ(state.layers(now + 9)[0].frame.x(), 0);
}

TEST_F(MottoStatusTextStateTest, HoverDoesNothingToAStillOrChangingText) {
    state.update("A", MottoDisplayMode::vertical, now);
    state.update("B", MottoDisplayMode::vertical, now);
    // Hovering pauses a marquee, not a slide: the full frame rate stays, and the incoming layer
    // keeps rising between 0.2 and 0.3 seconds.
    state.setHovered(true, now + 0.1);
    EXPECT_EQ(state.frameInterval(), MottoStatusTextState::kFrameInterval);
    EXPECT_GT(state.layers(now + 0.2)[1].frame.y(), state.layers(now + 0.3)[1].frame.y()) << "still sliding";
}

TEST_F(MottoStatusTextStateTest, NothingIsDrawnWithoutSizeVisibilityOrText) {
    state.update("A", MottoDisplayMode::direct, now);
    EXPECT_EQ(state.layers(now).size(), 1u);
    state.setVisible(false, now);
    EXPECT_TRUE(state.layers(now).empty());
    EXPECT_EQ(state.frameInterval(), std::nullopt);
    // Each condition is put back before the next one is taken away, so that each empty result has
    // a single cause.
    state.setVisible(true, now);
    state.setSize(QSizeF(0, 22), now);
    EXPECT_TRUE(state.layers(now).empty());
    state.setSize(QSizeF(80, 22), now);
    state.update("", MottoDisplayMode::direct, now);
    EXPECT_TRUE(state.layers(now).empty());
}

}  // namespace
}  // namespace quillon::test
