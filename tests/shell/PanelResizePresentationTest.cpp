// The three bands of a resize presentation, following the viewport, cross-fading and
// completing on the fake frame clock.
#include <QImage>
#include <gtest/gtest.h>

#include "platform/motion/FakeFrameClock.h"
#include "shell/panel/PanelResizePresentation.h"
#include "tests/shell/PanelTestSupport.h"

using namespace quillon;

namespace {

QImage filled(int width, int height, QColor colour) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

PanelResizeContent namedBands(double upper, double footer) {
    PanelResizeContent content;
    content.sourceUpperHeight = upper;
    content.targetUpperHeight = upper;
    content.footerHeight = footer;
    return content;
}

}  // namespace

TEST(PanelResizePresentation, BandsOfAGrowthFollowTheViewport) {
    FakeFrameClock clock;
    PanelResizePresentation presentation(filled(404, 300, Qt::white), {404, 300}, {404, 400}, clock);
    presentation.prepare(filled(404, 400, Qt::white), namedBands(60, 40), std::nullopt);

    const PanelResizeBands& bands = presentation.bands();
    EXPECT_EQ(bands.outgoingTop(), 60);
    EXPECT_EQ(bands.outgoingBottom(), 260);  // old rows 60-260, shown at y 60
    EXPECT_EQ(bands.incomingTop(), 60);
    EXPECT_EQ(bands.incomingBottom(), 360);  // new rows 60-360, shown at y 60
    EXPECT_EQ(bands.targetFooterY(), 360);   // new rows 360-400 …
    EXPECT_EQ(presentation.footerTop(), 260);  // … starting where the old footer was

    presentation.followNativeViewport(350);  // not armed before animate
    EXPECT_EQ(presentation.surfaceHeight(), 300);
    EXPECT_EQ(presentation.footerTop(), 260);

    presentation.animate(0.34, true, [] {});
    presentation.followNativeViewport(350);
    EXPECT_EQ(presentation.surfaceHeight(), 350);
    EXPECT_EQ(presentation.footerTop(), 310);
    presentation.followNativeViewport(400);
    EXPECT_EQ(presentation.footerTop(), bands.targetFooterY());
}

TEST(PanelResizePresentation, FooterIsLimitedToTheRoomUnderTheUpperBand) {
    struct Case {
        double upper, footer, minimumFooter, expected;
    };
    const Case cases[] = {
        {60, 500, 0, 240},  // room: min(400 − 60, 300 − 60)
        {60, 10, 30, 30},   // the minimum lifts a small footer
        {350, 40, 0, 0},    // the upper band is taller than the old picture: no room at all
    };
    for (const Case& c : cases) {
        PanelResizeContent content = namedBands(c.upper, c.footer);
        content.minimumFooterHeight = c.minimumFooter;
        EXPECT_EQ(PanelResizeBands::compute({404, 300}, {404, 400}, content, std::nullopt).footer, c.expected)
            << c.upper << " " << c.footer;
    }
}

TEST(PanelResizePresentation, WithoutCrossfadeTheNewMiddleShowsAtOnceAndCompletionWaitsForTheDuration) {
    FakeFrameClock clock;
    PanelResizePresentation presentation(filled(404, 300, Qt::white), {404, 300}, {404, 400}, clock);
    PanelResizeContent content = namedBands(60, 40);
    content.crossfadesChanges = false;
    presentation.prepare(filled(404, 400, Qt::white), content, std::nullopt);
    EXPECT_EQ(presentation.incomingOpacity(), 1);
    EXPECT_EQ(presentation.outgoingOpacity(), 0);

    int completions = 0;
    presentation.animate(0.34, true, [&] { ++completions; });
    clock.advance(0.3);
    test::drainEvents();
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(presentation.incomingOpacity(), 1);
    EXPECT_EQ(presentation.outgoingOpacity(), 0);
    clock.advance(0.1);
    EXPECT_EQ(completions, 0);  // completion comes on a later turn of the event loop
    test::drainEvents();
    EXPECT_EQ(completions, 1);
}

TEST(PanelResizePresentation, CrossfadeEndsBeforeTheResize) {
    FakeFrameClock clock;
    PanelResizePresentation presentation(filled(404, 300, Qt::white), {404, 300}, {404, 400}, clock);
    presentation.prepare(filled(404, 400, Qt::white), namedBands(60, 40), std::nullopt);
    EXPECT_EQ(presentation.incomingOpacity(), 0);
    presentation.animate(0.34, true, [] {});
    clock.advance(0.07);
    EXPECT_GT(presentation.incomingOpacity(), 0);
    EXPECT_LT(presentation.incomingOpacity(), 1);
    EXPECT_NEAR(presentation.incomingOpacity() + presentation.outgoingOpacity(), 1, 1e-9);
    clock.advance(0.1);  // 0.14 s is over
    EXPECT_EQ(presentation.incomingOpacity(), 1);
    EXPECT_EQ(presentation.outgoingOpacity(), 0);
    EXPECT_TRUE(presentation.isAnimating());  // still holding out for the resize
}

TEST(PanelResizePresentation, MatchedMiddleClipOpensWithProgressAndShrinkingFillsWithTheNewColour) {
    FakeFrameClock clock;
    PanelResizeContent content;
    content.matchesUnchangedContent = true;

    // Equal heights: the first different viewport height puts the clip at its target.
    QImage before = filled(404, 300, Qt::white);
    QImage after = filled(404, 300, Qt::white);
    for (int y = 100; y < 120; ++y) after.setPixelColor(200, y, Qt::black);
    PanelResizePresentation same(before, {404, 300}, {404, 300}, clock);
    same.prepare(after, content, std::nullopt);
    same.animate(0.34, true, [] {});
    same.followNativeViewport(310);
    ASSERT_TRUE(same.middleClipHeight());
    EXPECT_EQ(*same.middleClipHeight(), same.bands().targetMiddleHeight());

    // Shrinking: the clip area below the new middle is filled with the colour of the new
    // picture's pixel in column 4, half-way down.
    QImage tall = filled(404, 400, Qt::white);
    QImage shorter = filled(404, 300, Qt::white);
    shorter.setPixelColor(4, 150, QColor(10, 120, 30));
    PanelResizePresentation shrink(tall, {404, 400}, {404, 300}, clock);
    shrink.prepare(shorter, content, std::nullopt);
    ASSERT_TRUE(shrink.middleFill());
    EXPECT_EQ(*shrink.middleFill(), QColor(10, 120, 30));
    EXPECT_EQ(*shrink.middleClipHeight(), shrink.bands().sourceMiddleHeight());
}

TEST(PanelResizePresentation, NeverTakesMouseEvents) {
    FakeFrameClock clock;
    PanelResizePresentation presentation(filled(40, 30, Qt::white), {40, 30}, {40, 40}, clock);
    EXPECT_TRUE(presentation.testAttribute(Qt::WA_TransparentForMouseEvents));
}
