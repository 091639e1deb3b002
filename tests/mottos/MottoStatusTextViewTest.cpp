// The menu-bar motto as the bar receives it: real frames rendered offscreen on the
// fake frame clock, their pixels (text in the slot, cut at the item's width, the
// slide's offsets, the marquee's run), the item's length, hover, reduced motion,
// and the controller that follows the motto store.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cmath>

#include "mottos/menubar/MottoFrameRenderer.h"
#include "mottos/menubar/MottoMenuBarText.h"
#include "mottos/menubar/MottoTextBitmap.h"
#include "mottos/menubar/MottoStatusController.h"
#include "mottos/menubar/MottoStatusTextView.h"
#include "mottos/menubar/MottoVerticalSlide.h"
#include "platform/motion/FakeFrameClock.h"
#include "platform/motion/FakeReducedMotion.h"
#include "tests/mottos/MottoStatusSinkFake.h"
#include "tests/mottos/MottoStoreFixture.h"
#include "tests/support/ThreadCpuTime.h"

namespace quillon::test {
namespace {

const QString kLong = QStringLiteral("Stay hungry, stay foolish, and never stop learning");
const QString kShort = QStringLiteral("Carpe diem");
// Three mottos joined: far wider than the 260 points the text may take.
const QString kLine = kLong + MottoMenuBarText::kLoopSeparator + QStringLiteral("Less is more") +
                      MottoMenuBarText::kLoopSeparator + QStringLiteral("Keep it simple and carry on walking");

class MottoStatusTextViewTest : public ::testing::Test {
protected:
    FakeMottoStatusSink sink;
    FakeFrameClock clock{100.0};
    FakeReducedMotion motion;
    MottoStatusTextView view{sink, clock, motion};

    const MottoStatusGeometry& geometry() { return *view.geometry(); }
    // The text slot's left edge in the published picture.
    double slotLeft() { return geometry().textFrame.x() - geometry().artworkBounds.x(); }
    const QImage& lastFrame() { return sink.last().picture.image; }
    size_t frames() const { return sink.shown.size(); }
};

TEST_F(MottoStatusTextViewTest, AStillTextIsPublishedOnceWithGlyphAndTextAndNoFrameClock) {
    view.present(kShort, MottoDisplayMode::vertical, true, kShort);
    ASSERT_EQ(frames(), 1u);
    EXPECT_FALSE(clock.isTicking());
    EXPECT_EQ(view.frameInterval(), std::nullopt);

    const StatusImage& picture = sink.last().picture;
    EXPECT_TRUE(picture.isTemplate);
    EXPECT_NEAR(picture.size().width(), geometry().artworkBounds.width(), 0.5) << "whole pixels";
    EXPECT_EQ(picture.size().height(), 22);
    const QRectF glyphArea = geometry().iconRect.translated(-geometry().artworkBounds.x(), 0);
    EXPECT_GT(inkPixels(lastFrame(), glyphArea), 40) << "the glyph";
    EXPECT_GT(inkPixels(lastFrame(), QRectF(slotLeft(), 0, 1000, 22)), 100) << "the text";

    // The item is as long as its ink plus 7, the same length the sizing rule gives.
    EXPECT_NEAR(sink.length(),
                MottoStatusGeometry::preferredLength(view.glyph(), view.font(), kShort,
                                                     [this](const QImage& i) { return sink.inkBounds(i); }),
                0.01);

    view.present(kShort, MottoDisplayMode::vertical, true, kShort);
    EXPECT_EQ(frames(), 2u) << "each present publishes once";
    EXPECT_FALSE(clock.isTicking());
}

TEST_F(MottoStatusTextViewTest, ARotationToAShorterMottoKeepsTheItemLength) {
    view.present(kLong, MottoDisplayMode::vertical, true, kLong);
    const double length = sink.length();
    const QSizeF size = sink.last().picture.size();
    view.present(kShort, MottoDisplayMode::vertical, true, kLong);
    clock.runUntilIdle();
    EXPECT_EQ(sink.length(), length);
    EXPECT_EQ(sink.last().picture.size(), size);
}

TEST_F(MottoStatusTextViewTest, ALongTextTakesAtMost260PointsAndIsCutAtTheSlotsEnd) {
    view.present(kLine, MottoDisplayMode::direct, true, kLine);
    EXPECT_NEAR(geometry().textFrame.width(), 260, 1.0);
    EXPECT_FALSE(view.state().isLooping()) << "direct never scrolls";
    const QSizeF size = sink.last().picture.size();
    EXPECT_NEAR(size.width(), geometry().textFrame.right() - geometry().artworkBounds.x(), 0.01)
        << "the picture ends with the slot";
    // Text (ending in an ellipsis) reaches into the slot's last 12 points, and the
    // text bitmap itself is no wider than the slot.
    EXPECT_GT(inkPixels(lastFrame(), QRectF(size.width() - 12, 0, 12, 22)), 0);
    EXPECT_LE(view.currentBitmap().width(), std::ceil(geometry().textFrame.width() * 2));
    EXPECT_LT(sink.length(), geometry().iconRect.width() + 2 + 270 + 7 + 10);
}

TEST_F(MottoStatusTextViewTest, AVerticalChangeSlidesTheNewTextUpFromBelowThenStops) {
    view.present(QStringLiteral("AAAA"), MottoDisplayMode::vertical, true, kLong);
    view.present(QStringLiteral("BBBB"), MottoDisplayMode::vertical, true, kLong);
    ASSERT_TRUE(clock.isTicking());
    EXPECT_NEAR(clock.framePeriod(), 1.0 / 30, 1e-9);

    // Follow the frames; remember one late in the slide, when the old text is gone above.
    const MottoVerticalSlide slide(22, false, 100.0);
    std::optional<std::pair<QImage, double>> late;
    while (clock.runFrame()) {
        const double shown = clock.now() + clock.framePeriod();
        const double progress = slide.progress(shown);
        if (!late && progress > 0.85 && progress < 0.97) late = {lastFrame(), slide.sample(shown).incomingOffset};
    }
    EXPECT_GE(clock.framesDelivered(), 10);
    EXPECT_LE(clock.framesDelivered(), 13) << "the clock stops right after the change";
    EXPECT_FALSE(view.state().isChanging());
    ASSERT_TRUE(late);

    const auto rest = inkRows(lastFrame(), slotLeft());
    const auto moving = inkRows(late->first, slotLeft());
    ASSERT_GE(rest.first, 0);
    EXPECT_NEAR(moving.first - rest.first, late->second * 2, 1.5) << "the new text is lower by the offset";
    EXPECT_GT(late->second, 0.5);
}

TEST_F(MottoStatusTextViewTest, WithReducedMotionTheChangeFadesAndIsShorter) {
    motion.set(true);
    view.present(QStringLiteral("AAAA"), MottoDisplayMode::vertical, true, kLong);
    view.present(QStringLiteral("BBBB"), MottoDisplayMode::vertical, true, kLong);
    ASSERT_TRUE(clock.runFrame());
    clock.runFrame();
    const QImage early = lastFrame();
    clock.runUntilIdle();
    EXPECT_LE(clock.framesDelivered(), 7);
    EXPECT_EQ(inkRows(early, slotLeft()).first, inkRows(lastFrame(), slotLeft()).first) << "nothing moves vertically";
}

TEST_F(MottoStatusTextViewTest, TheMarqueeRunsLeftAtTwentyFivePointsASecondOnThirtyFrames) {
    view.present(kLine, MottoDisplayMode::horizontal, true, kLine);
    ASSERT_TRUE(view.state().isLooping());
    EXPECT_NEAR(clock.framePeriod(), 1.0 / 30, 1e-9);
    for (int i = 0; i < 3; ++i) clock.runFrame();
    const std::vector<int> before = columnProfile(lastFrame(), slotLeft());
    const size_t published = frames();
    for (int i = 0; i < 12; ++i) clock.runFrame();  // 0.4 s: 10 points, 20 pixels
    EXPECT_EQ(frames(), published + 12);
    const std::vector<int> after = columnProfile(lastFrame(), slotLeft());
    EXPECT_NEAR(leftShift(before, after, 40), 20, 1);
    // Text that has run out of the slot on the left is cut: nothing between glyph and slot.
    const double glyphRight = geometry().iconRect.right() - geometry().artworkBounds.x();
    EXPECT_EQ(inkPixels(lastFrame(), QRectF(glyphRight + 0.5, 0, slotLeft() - glyphRight - 1, 22)), 0);
    EXPECT_EQ(sink.last().picture.size(), sink.shown.front().picture.size()) << "the item keeps its length";
}

TEST_F(MottoStatusTextViewTest, MarqueeFramesMoveTheTextDrawnOnceAndMatchAFreshDrawing) {
    view.present(kLine, MottoDisplayMode::horizontal, true, kLine);
    const int drawsAfterPresent = MottoTextBitmap::drawCount();
    const QImage firstBitmap = view.currentBitmap();
    for (int second = 0; second < 4; ++second) {
        for (int i = 0; i < 30; ++i) clock.runFrame();
        // The frame laid over the kept background is the one a single pass draws:
        // glyph, then both copies of the text where the marquee puts them at this tick.
        std::vector<MottoFrameLayer> layers;
        for (const MottoTextLayerSample& sample : view.state().layers(clock.now() + clock.framePeriod())) {  // the tick's target
            layers.push_back({view.currentBitmap(), sample.frame, sample.opacity});
        }
        ASSERT_EQ(layers.size(), 2u) << "the text and its repeat";
        const StatusImage fresh = MottoFrameRenderer::compose(view.glyph(), geometry(), layers, sink.barScale);
        ASSERT_EQ(lastFrame().size(), fresh.image.size());
        EXPECT_EQ(lastFrame(), fresh.image) << "after " << second + 1 << " s";
    }
    EXPECT_GE(frames(), 120u);
    EXPECT_LE(sink.pointerQueries, 41) << "the pointer is asked every 0.1 s, not every frame";
    EXPECT_GE(sink.pointerQueries, 39);
    EXPECT_EQ(MottoTextBitmap::drawCount(), drawsAfterPresent) << "frames only move the text";
    EXPECT_EQ(view.currentBitmap().cacheKey(), firstBitmap.cacheKey());
}

TEST_F(MottoStatusTextViewTest, OnABarThatRunsTheMarqueeFramesOnlyMoveTheBandAndShowTheSamePixels) {
    sink.marquee = true;
    view.present(kLine, MottoDisplayMode::horizontal, true, kLine);
    ASSERT_EQ(sink.bands.size(), 1u);
    EXPECT_TRUE(sink.shown.empty()) << "no whole pictures";
    EXPECT_EQ(inkPixels(sink.bands.back().picture.image, QRectF(slotLeft(), 0, 1000, 22)), 0)
        << "the picture under the band is the glyph alone";
    const int drawn = MottoTextBitmap::drawCount();
    for (double scale : {2.0, 1.0}) {
        if (sink.barScale != scale) {
            sink.barScale = scale;
            view.refreshEnvironment();  // a new scale hands over a band drawn for it
            EXPECT_EQ(sink.bands.back().band.segment.devicePixelRatio(), scale);
        }
        const size_t bands = sink.bands.size();
        for (int step = 0; step < 5; ++step) {
            for (int i = 0; i < 7; ++i) clock.runFrame();  // 7 frames: offsets fall between pixels
            // The old renderer's frame for the tick's target moment, pixel for pixel.
            std::vector<MottoFrameLayer> layers;
            for (const MottoTextLayerSample& sample : view.state().layers(clock.now() + clock.framePeriod())) {
                layers.push_back({view.currentBitmap(), sample.frame, sample.opacity});
            }
            const StatusImage fresh = MottoFrameRenderer::compose(view.glyph(), geometry(), layers, scale);
            EXPECT_EQ(sink.bandFrame(), fresh.image) << "scale " << scale << ", step " << step;
        }
        EXPECT_EQ(sink.bands.size(), bands) << "frames only move the band";
    }
    EXPECT_EQ(MottoTextBitmap::drawCount(), drawn + 1) << "the text is drawn again for the new scale only";
    EXPECT_TRUE(sink.shown.empty());
    EXPECT_GE(sink.columns.size(), 70u);

    // Hovering holds the band; leaving moves it on from where it stood.
    sink.pointer = true;
    for (int i = 0; i < 3 && !view.state().isHovered(); ++i) clock.runFrame();
    ASSERT_TRUE(view.state().isHovered());
    const size_t moves = sink.columns.size();
    const int held = sink.columns.back();
    clock.advance(2.0);
    EXPECT_EQ(sink.columns.size(), moves);
    sink.pointer = false;
    clock.runFrame();
    ASSERT_EQ(sink.columns.size(), moves + 1);
    EXPECT_LE(std::abs(sink.columns.back() - held), 2) << "no jump on resuming";

    // Another line hands over a new band; reduced motion ends it with a whole still picture.
    const QImage before = sink.bands.back().band.segment;
    view.present(kLine + MottoMenuBarText::kLoopSeparator + kShort, MottoDisplayMode::horizontal, true, kLine);
    ASSERT_EQ(sink.bands.size(), 3u);
    EXPECT_NE(sink.bands.back().band.segment.cacheKey(), before.cacheKey());
    EXPECT_GT(sink.bands.back().band.period, sink.bands[1].band.period);
    motion.set(true);
    ASSERT_EQ(sink.shown.size(), 1u);
    EXPECT_GT(inkPixels(lastFrame(), QRectF(slotLeft(), 0, 1000, 22)), 100) << "the text is in the picture again";
    EXPECT_EQ(clock.nextWake(), std::nullopt);
    EXPECT_FALSE(clock.isTicking());
    motion.set(false);
    EXPECT_EQ(sink.bands.size(), 4u) << "running again, as a band";
    EXPECT_TRUE(clock.nextWake());
}

// The column the band stands at, at each moment, is the run's own arithmetic: 25
// points a second from where it began, one segment a loop, rounded to whole device
// pixels the way a painter places an image. At one pixel a point that column changes
// 25 times a second and the band is woken for those steps alone; at two pixels a point
// it changes 50 times, and frames stay at 30 a second, each showing its own moment.
TEST_F(MottoStatusTextViewTest, OnTheStripTheBandIsWokenOnlyWhenItsColumnChanges) {
    sink.marquee = true;
    sink.hoverReported = true;
    sink.barScale = 1;
    const double start = clock.now();
    view.present(kLine, MottoDisplayMode::horizontal, true, kLine);
    ASSERT_TRUE(view.state().isLooping());
    EXPECT_FALSE(clock.isTicking()) << "no fixed beat";
    const double width = view.state().segmentWidth();
    ASSERT_GT(width, 300);
    const auto expected = [&](double at, double scale) {
        return StatusMarquee::devicePixel(slotLeft() - std::fmod((at - start) * 25, width), scale);
    };
    // Seconds after the start, and the points run by then.
    struct Moment {
        double seconds;
        double points;
    };
    const Moment moments[] = {{0, 0},        {0.013, 0.325}, {0.039, 0.975}, {0.041, 1.025}, {0.5, 12.5},
                              {1.0, 25},     {2.37, 59.25},  {5.02, 125.5},  {9.99, 249.75}};
    for (const Moment& m : moments) {
        clock.advance(start + m.seconds - clock.now());
        EXPECT_EQ(sink.columns.back(), expected(clock.now(), 1)) << m.seconds << " s";
        // (Within a pixel: a moment's sum may fall either side of an exact half.)
        EXPECT_NEAR(sink.columns.back(), StatusMarquee::devicePixel(slotLeft() - m.points, 1), 1) << m.seconds << " s";
    }
    // Past the end of the loop the run starts over and goes on alike.
    clock.advance(start + width / 25 + 0.15 - clock.now());
    EXPECT_EQ(sink.columns.back(), expected(clock.now(), 1));
    EXPECT_NEAR(sink.columns.back(), StatusMarquee::devicePixel(slotLeft() - 3.75, 1), 1);

    const int wakes = clock.wakesDelivered();
    clock.advance(1.0);
    EXPECT_NEAR(clock.wakesDelivered() - wakes, 25, 1) << "one wake a step";
    EXPECT_EQ(sink.bands.size(), 1u);

    sink.barScale = 2;
    view.refreshEnvironment();
    const int wakesAtTwo = clock.wakesDelivered();
    for (int i = 0; i < 30; ++i) {
        const double before = clock.now();
        ASSERT_TRUE(clock.runFrame());
        EXPECT_NEAR(clock.now() - before, 1.0 / 30, 1e-9);
        EXPECT_EQ(sink.columns.back(), expected(clock.now(), 2));
    }
    EXPECT_EQ(clock.wakesDelivered() - wakesAtTwo, 30);
}

TEST_F(MottoStatusTextViewTest, OnTheStripAPausedBandWakesNothingAndGoesOnFromTheColumnItHeld) {
    sink.marquee = true;
    sink.hoverReported = true;
    const double start = clock.now();
    view.present(kLine, MottoDisplayMode::horizontal, true, kLine);
    const double width = view.state().segmentWidth();
    const auto expected = [&](double ran) {
        return StatusMarquee::devicePixel(slotLeft() - std::fmod(ran * 25, width), sink.barScale);
    };
    clock.advance(1.01);
    view.setHovered(true);  // between two frames at 30 a second
    const int held = sink.columns.back();
    EXPECT_EQ(held, expected(clock.now() - start)) << "it holds the column of the moment it stopped";
    EXPECT_FALSE(clock.isTicking());
    EXPECT_EQ(clock.nextWake(), std::nullopt);
    const int delivered = clock.framesDelivered();
    clock.advance(30);
    EXPECT_EQ(clock.framesDelivered(), delivered);
    EXPECT_EQ(sink.columns.back(), held);

    view.setHovered(false);
    ASSERT_TRUE(clock.runFrame());
    EXPECT_EQ(sink.columns.back(), held - 1) << "one step on, no jump";
    EXPECT_LT(clock.now() - (start + 31.01), 0.021);
    clock.advance(start + 33.01 - clock.now());
    EXPECT_NEAR(sink.columns.back(), expected(3.01), 2) << "3.01 s run in all, the pause left out";
    EXPECT_EQ(sink.bands.size(), 1u);
}

TEST_F(MottoStatusTextViewTest, APointerOnTheItemPausesTheMarqueeAndLeavingResumesItInPlace) {
    view.present(kLine, MottoDisplayMode::horizontal, true, kLine);
    clock.runFrame();
    sink.pointer = true;
    // The pointer is asked every 0.1 s: within three frames the marquee stops.
    for (int i = 0; i < 3 && !view.state().isHovered(); ++i) clock.runFrame();
    ASSERT_TRUE(view.state().isHovered());
    const size_t published = frames();
    const std::vector<int> paused = columnProfile(lastFrame(), slotLeft());
    EXPECT_NEAR(clock.framePeriod(), 0.1, 1e-9) << "the slow clock only watches the pointer";
    clock.advance(2.0);
    EXPECT_EQ(frames(), published) << "a paused marquee needs no frames";

    sink.pointer = false;
    clock.runFrame();
    ASSERT_EQ(frames(), published + 1);
    EXPECT_LE(leftShift(paused, columnProfile(lastFrame(), slotLeft()), 40), 4) << "no jump on resuming";
    EXPECT_NEAR(clock.framePeriod(), 1.0 / 30, 1e-9);

    // The bar's own enter report pauses it as well.
    view.setHovered(true);
    EXPECT_EQ(view.frameInterval(), 0.1);
}

TEST_F(MottoStatusTextViewTest, WhereTheBarReportsHoverTheMarqueeNeverAsksForThePointer) {
    sink.hoverReported = true;
    sink.pointer = true;  // would pause it, if it were asked
    view.present(kLine, MottoDisplayMode::horizontal, true, kLine);
    for (int i = 0; i < 30; ++i) clock.runFrame();
    EXPECT_EQ(sink.pointerQueries, 0);
    EXPECT_FALSE(view.state().isHovered());
    EXPECT_EQ(frames(), 31u) << "one second of frames";
    // The bar's enter and exit pause and resume it; paused, nothing needs the clock.
    view.setHovered(true);
    const size_t paused = frames();
    EXPECT_FALSE(clock.isTicking());
    clock.advance(1.0);
    EXPECT_EQ(frames(), paused);
    view.setHovered(false);
    for (int i = 0; i < 3; ++i) clock.runFrame();
    EXPECT_GT(frames(), paused) << "running again";
    EXPECT_EQ(sink.pointerQueries, 0);
}

TEST_F(MottoStatusTextViewTest, ReducedMotionStopsARunningMarqueeAndANewScaleKeepsItRunning) {
    view.present(kLine, MottoDisplayMode::horizontal, true, kLine);
    clock.runFrame();
    sink.barScale = 1;
    view.refreshEnvironment();
    EXPECT_TRUE(view.state().isLooping());
    EXPECT_EQ(lastFrame().devicePixelRatio(), 1);
    EXPECT_EQ(view.currentBitmap().devicePixelRatio(), 1);
    const double offset = view.state().marquee()->offset(clock.now() + 1);
    EXPECT_LT(offset, -25) << "the run was not restarted";

    motion.set(true);
    EXPECT_FALSE(view.state().isLooping());
    EXPECT_FALSE(clock.isTicking());
    motion.set(false);
    EXPECT_TRUE(view.state().isLooping());
    EXPECT_TRUE(clock.isTicking());
}

// A bar of still pictures (the tray) shows no motion: a motto that would run stands
// still there, so nothing wakes the app to make frames that no one is shown.
TEST_F(MottoStatusTextViewTest, OnABarOfStillPicturesALongMottoStandsStillAndNothingWakes) {
    sink.moving = false;
    view.refreshEnvironment();
    view.present(kLine, MottoDisplayMode::horizontal, true, kLine);
    const size_t published = frames();
    clock.advance(60);
    EXPECT_FALSE(view.state().isLooping());
    EXPECT_FALSE(clock.isTicking());
    EXPECT_EQ(clock.framesDelivered(), 0);
    EXPECT_EQ(frames(), published);

    // The same bar turning into one that shows motion (and back) is followed.
    sink.moving = true;
    view.refreshEnvironment();
    EXPECT_TRUE(view.state().isLooping());
    EXPECT_TRUE(clock.isTicking());
    sink.moving = false;
    view.refreshEnvironment();
    EXPECT_FALSE(clock.isTicking());
}

TEST_F(MottoStatusTextViewTest, WithoutTextTheItemShowsTheGlyphAlone) {
    view.present(QString(), MottoDisplayMode::vertical, false, QString());
    ASSERT_EQ(frames(), 1u);
    EXPECT_EQ(sink.last().picture.size(), QSizeF(18, 18));
    const auto ink = sink.inkBounds(view.glyph().image);
    ASSERT_TRUE(ink);
    EXPECT_NEAR(sink.length(), ink->width() + 7, 0.01);
    EXPECT_NEAR(MottoStatusGeometry::preferredLength(view.glyph(), view.font(), QString(),
                                                     [this](const QImage& i) { return sink.inkBounds(i); }),
                ink->width() + 7, 0.01);
    EXPECT_FALSE(clock.isTicking());
}

TEST_F(MottoStatusTextViewTest, NoItemMeansNoFramesAndNoClock) {
    sink.available = false;
    view.present(kLine, MottoDisplayMode::horizontal, true, kLine);
    EXPECT_EQ(frames(), 0u);
    EXPECT_FALSE(clock.isTicking());
    sink.available = true;
    view.present(kLine, MottoDisplayMode::horizontal, true, kLine);
    EXPECT_EQ(frames(), 1u);
    EXPECT_TRUE(clock.isTicking());
}

// --- The controller on a real store ----------------------------------------------

class MottoStatusControllerTest : public MottoStoreFixture {
protected:
    FakeMottoStatusSink sink;
    FakeFrameClock clock{100.0};
    FakeReducedMotion motion;
};

TEST_F(MottoStatusControllerTest, FollowsTheStoreAndKeepsTheLayoutTextWhileTheWidthIsFrozen) {
    startWith(snapshotOf({motto(1, "A"), motto(2, "Bbbbbbbbbbbb"), motto(3, "C")}));
    MottoStatusController controller(*store, sink, clock, motion);
    QCoreApplication::processEvents();
    ASSERT_EQ(sink.shown.size(), 1u);
    EXPECT_EQ(controller.layoutText(), QStringLiteral("Bbbbbbbbbbbb"));
    EXPECT_EQ(controller.view().state().text(), QStringLiteral("A"));
    const double length = sink.length();

    sink.locked = true;
    ASSERT_TRUE(store->configure(MottoDisplayMode::horizontal));
    QCoreApplication::processEvents();
    EXPECT_EQ(controller.layoutText(), QStringLiteral("Bbbbbbbbbbbb")) << "frozen while a panel is open";
    EXPECT_EQ(controller.view().state().text(), QStringLiteral("A  \u00B7  Bbbbbbbbbbbb  \u00B7  C"));
    EXPECT_EQ(sink.length(), length);

    sink.locked = false;
    controller.redraw();
    EXPECT_EQ(controller.layoutText(), QStringLiteral("A  \u00B7  Bbbbbbbbbbbb  \u00B7  C"));
    EXPECT_GT(sink.length(), length);
    EXPECT_FALSE(controller.view().state().isLooping()) << "a line that fits stands still";
}

// Stored mottos of one character that runs on for 200,000 units, of each kind that
// Unicode holds together: the bar measures and draws what it shows of them, so they cost
// what a short motto does in every mode. Measured whole, each held the start for tens
// of seconds; it takes about a quarter of a second of processor time, and the bound is
// one only such work would pass.
TEST_F(MottoStatusControllerTest, MottosOfOneEndlessCharacterShowAtOnce) {
    const auto repeated = [](const char* piece, int count) { return QString::fromUtf8(piece).repeated(count); };
    const QString texts[] = {
        QLatin1Char('e') + QString(200000, QChar(0x0301)),  // a letter and its marks
        QString(200000, QChar(0x1100)),                       // Hangul leading jamo
        QString(200000, QChar(0x0600)) + QLatin1Char('a'),    // Arabic prepended marks
        repeated("👨\u200D", 70000) + repeated("👧", 1),       // emoji joined by ZWJ
    };
    const test::ThreadCpuTime cpu;
    startWith(snapshotOf({motto(1, texts[0]), motto(2, texts[1]), motto(3, texts[2]), motto(4, texts[3])}));
    MottoStatusController controller(*store, sink, clock, motion);
    QCoreApplication::processEvents();
    for (const MottoDisplayMode mode : {MottoDisplayMode::horizontal, MottoDisplayMode::vertical, MottoDisplayMode::direct}) {
        ASSERT_TRUE(store->configure(mode));
        QCoreApplication::processEvents();
        controller.redraw();
        EXPECT_LE(controller.layoutText().size(), 4 * (64 + 6)) << "what is laid out is what is shown";
        EXPECT_LE(controller.view().state().text().size(), 4 * (64 + 6));
        EXPECT_GT(sink.length(), 40) << "text is shown";
    }
    EXPECT_LT(cpu.seconds(), 5.0) << "s of processor time to load, lay out and draw the mottos";
}

TEST_F(MottoStatusControllerTest, WithoutDisplayedMottosOnlyTheGlyphShows) {
    startWith(snapshotOf({motto(1, "hidden", MottoRegion::hidden)}));
    MottoStatusController controller(*store, sink, clock, motion);
    QCoreApplication::processEvents();
    ASSERT_EQ(sink.shown.size(), 1u);
    EXPECT_FALSE(controller.view().state().isVisible());
    EXPECT_EQ(sink.last().picture.size(), QSizeF(18, 18));
}

}  // namespace
}  // namespace quillon::test
