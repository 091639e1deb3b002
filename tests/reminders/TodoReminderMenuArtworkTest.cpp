/*
 * Renders the reminder pictures for the menu bar and reads single pixels back: the status icon,
 * the orange capsule with glyph and text, and the square badge. Sample points are in
 * device-independent units, so most coordinates serve both scales, and some shift by half a device
 * pixel to land on a thin line. Reuse is checked through `QImage::cacheKey`: copies of one image
 * share the key and a newly drawn image gets another. An artwork object holds its drawn images
 * between calls, so tests that must start without any create their own.
 */
#include "reminders/menubar/TodoReminderMenuArtwork.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <cmath>
#include <numbers>

#include "platform/foundation/TextFormat.h"
#include "reminders/menubar/MenuBarAlertColors.h"
#include "reminders/menubar/TodoReminderStatusArtwork.h"
#include "tests/reminders/ReminderPixels.h"
#include "ui-kit/style/Units.h"

namespace quillon {
namespace {

using test::isWhite;
using test::looksLike;
using test::pixelAt;

// Written as a literal rather than taken from the drawing code, so a changed capsule colour fails
// here instead of being followed silently.
const QColor kOrange(0xFF, 0x95, 0x00);

QFont menuFont() { return fontOfPixelSize(13); }

TEST(TodoReminderStatusArtworkTest, PendingPunchesAHoleAroundTheDueDot) {
    EXPECT_EQ(TodoReminderStatusArtwork::idle().accessibleDescription(), QStringLiteral("待办提醒"));
    EXPECT_EQ(TodoReminderStatusArtwork::pending().accessibleDescription(), QStringLiteral("有到期待处理的提醒"));
    EXPECT_TRUE(TodoReminderStatusArtwork::pending().isTemplate());
    EXPECT_EQ(TodoReminderStatusArtwork::pending().size(), QSizeF(18, 18));

    // At scale 4 the narrow ring between the dot and the rest of the icon is several pixels wide,
    // so a sample can fall inside it. The two transparent samples lie 2.8 units left of the dot's
    // centre and 2.9 above it.
    const QImage pending = TodoReminderStatusArtwork::pending().render(4);
    EXPECT_EQ(pixelAt(pending, {14.5, 3.5}), QColor(Qt::black));        // the dot
    EXPECT_EQ(pixelAt(pending, {11.7, 3.5}).alpha(), 0);                  // the ring of the hole
    EXPECT_EQ(pixelAt(pending, {14.5, 0.6}).alpha(), 0);

    const StatusImage idle = TodoReminderStatusArtwork::idleStatusImage(2);
    EXPECT_TRUE(idle.isTemplate);
    // The size is in units, not pixels: it stays 18 although the image was asked for at scale 2.
    EXPECT_EQ(idle.size(), QSizeF(18, 18));
}

TEST(TodoReminderMenuArtworkTest, TheCapsuleIsTheTextWidthPlus42AndDrawnAtTheScale) {
    const QString text = QStringLiteral("待处理 3");
    // The advance is rounded up before the 42 is added, so the capsule has a whole width: an
    // advance of 51.3 gives 52 + 42 = 94 units, which is 188 by 48 pixels at scale 2.
    const double width = std::ceil(QFontMetricsF(menuFont()).horizontalAdvance(text)) + 42;
    EXPECT_EQ(TodoReminderMenuArtwork::capsuleWidth(text, menuFont()), width);
    for (double scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        TodoReminderMenuArtwork artwork;
        const QImage image = artwork.image(text, false, menuFont(), scale);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.deviceIndependentSize(), QSizeF(width, 24));
        EXPECT_EQ(image.size(), QSize(int(std::ceil(width * scale)), int(24 * scale)));
        EXPECT_EQ(image.devicePixelRatio(), scale);
    }
}

// The capsule in orange with rounded ends, the glyph and text in white.
TEST(TodoReminderMenuArtworkTest, DrawsTheOrangeCapsuleWithWhiteTextInside) {
    const QString text = QStringLiteral("写周报 · 时间到");
    const double advance = QFontMetricsF(menuFont()).horizontalAdvance(text);
    for (double scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        TodoReminderMenuArtwork artwork;
        const QImage image = artwork.image(text, true, menuFont(), scale);
        const double width = image.deviceIndependentSize().width();
        // Four units from either end at half height is capsule background, clear of both glyph and
        // text.
        EXPECT_TRUE(looksLike(pixelAt(image, {width - 4, 12}), kOrange));
        EXPECT_TRUE(looksLike(pixelAt(image, {4, 12}), kOrange));
        EXPECT_EQ(pixelAt(image, {0, 0}).alpha(), 0);  // rounded corner
        EXPECT_EQ(pixelAt(image, {width - 1, 23}).alpha(), 0);

        // White ink of the text: only right of the glyph, inside the capsule, centred on its middle.
        double top = 24, bottom = 0, left = width, right = 0;
        // A step of `1 / scale` is one device pixel, so no row or column is skipped.
        for (double y = 0; y < 24; y += 1 / scale) {
            // The glyph is 18 wide from x = 9 and so ends at 27; starting at 29 keeps its white
            // out of the measurement.
            for (double x = 29; x < width; x += 1 / scale) {
                const QColor color = pixelAt(image, {x, y});
                // The orange has a blue of 0, so blue alone tells white ink from the background.
                // Edge pixels that are partly transparent are left out.
                if (color.alpha() == 255 && color.blue() > 200) {
                    // `x` and `y` mark a pixel's near edge, so the far bounds add one pixel.
                    top = std::min(top, y), bottom = std::max(bottom, y + 1 / scale);
                    left = std::min(left, x), right = std::max(right, x + 1 / scale);
                }
            }
        }
        // The text begins at x = 33, with half a unit allowed for a glyph that reaches slightly
        // left of its origin.
        EXPECT_GE(left, 32.5);
        EXPECT_LE(right, 33 + advance + 1);
        EXPECT_LT(right, width - 6);
        EXPECT_NEAR((top + bottom) / 2, 12, 1.0);
        // This also catches missing text: with no ink found, `top` stays 24 and `bottom` 0, and
        // -24 is not above 8.
        EXPECT_GT(bottom - top, 8);
    }
}

TEST(TodoReminderMenuArtworkTest, TheCountShowsTheDueDotAndTheAnnouncementThePlainGlyph) {
    TodoReminderMenuArtwork artwork;
    const QImage counting = artwork.image(QStringLiteral("待处理 2"), false, menuFont(), 2);
    // The dot of `pending` moved by the glyph's origin (9, 3), inside its ring of orange.
    EXPECT_TRUE(isWhite(pixelAt(counting, {23.5, 6.5})));
    // 2.7 units left of the dot's centre lies the hole punched around the dot, where the capsule
    // shows through. It is narrow, so the tolerance is wider to allow for blended edges.
    EXPECT_TRUE(looksLike(pixelAt(counting, {20.8, 6.5}), kOrange, 40));
    const QImage announcing = artwork.image(QStringLiteral("待处理 2"), true, menuFont(), 2);
    // Only the announcing flag differs, so it has to take part in the cache key. Comparing the
    // pixels as well shows that the picture changed and was not merely drawn again.
    EXPECT_NE(counting.cacheKey(), announcing.cacheKey());
    EXPECT_NE(counting, announcing);
}

TEST(TodoReminderMenuArtworkTest, AnUnchangedRequestHandsBackTheSameImage) {
    TodoReminderMenuArtwork artwork;
    const QString text = QStringLiteral("待处理 1");
    const QImage first = artwork.image(text, false, menuFont(), 2);
    EXPECT_EQ(artwork.image(text, false, menuFont(), 2).cacheKey(), first.cacheKey());
    const QImage rescaled = artwork.image(text, false, menuFont(), 1);
    EXPECT_NE(rescaled.cacheKey(), first.cacheKey());
    EXPECT_EQ(rescaled.devicePixelRatio(), 1);
    // Same text, flag and scale as `rescaled`; the font size alone must force a new drawing.
    EXPECT_NE(artwork.image(text, false, fontOfPixelSize(14), 1).cacheKey(), rescaled.cacheKey());

    // The key joins text, flag, font family, point size and scale with bars. The scale keeps its
    // decimal, "2.0" and not "2".
    EXPECT_EQ(TodoReminderMenuArtwork::cacheKey(text, true, menuFont(), 2),
              text + QStringLiteral("|true|") + menuFont().family() + u'|' +
                  QString::fromStdString(shortestDecimal(menuFont().pointSizeF())) + QStringLiteral("|2.0"));
}

TEST(TodoReminderMenuArtworkTest, AnimatedImagesAreKeptPerFrameAndDroppedWithTheirText) {
    TodoReminderMenuArtwork artwork;
    const QString text = QStringLiteral("待处理 1");
    const TodoCheckmarkFrame a = TodoCheckmarkFrame::at(0.3), b = TodoCheckmarkFrame::at(0.4);
    const QImage first = artwork.image(text, false, menuFont(), 2, a);
    EXPECT_EQ(artwork.image(text, false, menuFont(), 2, a).cacheKey(), first.cacheKey());
    const QImage second = artwork.image(text, false, menuFont(), 2, b);
    EXPECT_NE(second.cacheKey(), first.cacheKey());
    EXPECT_EQ(second.size(), first.size());

    artwork.image(QStringLiteral("待处理 2"), false, menuFont(), 2, b);
    // Asking for another text in between discards the first text's frames, so returning to it with
    // frame `b` draws a new image. Otherwise an animation would pile up images for texts no longer
    // shown.
    EXPECT_NE(artwork.image(text, false, menuFont(), 2, b).cacheKey(), second.cacheKey());
}

TEST(TodoReminderMenuArtworkTest, TheBadgeCoversTheGlyphWithTheRingAndItsOpening) {
    TodoReminderMenuArtwork artwork;
    // The opening (120°) faces up: the ring's top is missing, its bottom drawn.
    TodoCheckmarkFrame frame = TodoCheckmarkFrame::still();
    // Progress 0 leaves the checkmark undrawn, so the middle of the badge can be tested as plain
    // orange.
    frame.progress = 0;
    frame.ringGap = 2 * std::numbers::pi / 3;
    // Image y grows downwards, so minus 90° points up; with a 120° gap the ring is open from -150°
    // to -30°.
    frame.ringAngle = -std::numbers::pi / 2;
    for (double scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        const QImage image = artwork.image(QStringLiteral("待处理 1"), false, menuFont(), scale, frame);
        // Ring of radius 7.5 px around (18, 12).
        EXPECT_TRUE(isWhite(pixelAt(image, {17.5 + 0.5 / scale, 19.5})));
        // The ring's right end is at 18 + 7.5 = 25.5. Half a device pixel inwards gives 25 at
        // scale 1 and 25.25 at scale 2, which keeps the sample on the line at both.
        EXPECT_TRUE(isWhite(pixelAt(image, {25.5 - 0.5 / scale, 12})));
        EXPECT_TRUE(looksLike(pixelAt(image, {17.5 + 0.5 / scale, 4.5}), kOrange, 12));
        // No checkmark yet: the middle of the badge is orange, the glyph is covered.
        EXPECT_TRUE(looksLike(pixelAt(image, {18, 12}), kOrange, 12));
        // The due dot drawn again over the badge, off the ring.
        EXPECT_TRUE(isWhite(pixelAt(image, {24.8, 5.2})));
    }

    // The still frame: closed ring and the full checkmark, whose corner is at (17.25, 13.5).
    const QImage still = artwork.image(QStringLiteral("待处理 1"), true, menuFont(), 2, TodoCheckmarkFrame::still());
    // The ring's top lies at 12 - 7.5 = 4.5, the spot that was orange while the opening faced up.
    EXPECT_TRUE(isWhite(pixelAt(still, {18, 4.6})));
    EXPECT_TRUE(isWhite(pixelAt(still, {17.25, 13.3})));
    EXPECT_TRUE(looksLike(pixelAt(still, {24.8, 5.2}), kOrange, 12));  // announcing: no dot
}

TEST(TodoReminderMenuArtworkTest, TheSquareFormIsTheBadgeAlone) {
    TodoReminderMenuArtwork artwork;
    for (double scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        const QImage still = artwork.squareImage(false, scale);
        EXPECT_EQ(still.deviceIndependentSize(), QSizeF(24, 24));
        EXPECT_EQ(still.size(), QSize(int(24 * scale), int(24 * scale)));
        EXPECT_EQ(pixelAt(still, {0.5, 0.5}).alpha(), 0);
        EXPECT_TRUE(looksLike(pixelAt(still, {12, 2.5}), kOrange, 12));
        EXPECT_TRUE(isWhite(pixelAt(still, {18.5, 6.5})));  // the due dot, moved with the glyph

        TodoCheckmarkFrame open = TodoCheckmarkFrame::still();
        open.ringGap = 2 * std::numbers::pi / 3;
        open.ringAngle = -std::numbers::pi / 2;
        const QImage moving = artwork.squareImage(true, scale, open);
        // The badge's centre is 12 here instead of 18, so the samples of the capsule test move 6
        // units left: 17.5 becomes 11.5, with the heights unchanged.
        EXPECT_TRUE(isWhite(pixelAt(moving, {11.5 + 0.5 / scale, 19.5})));
        EXPECT_TRUE(looksLike(pixelAt(moving, {11.5 + 0.5 / scale, 4.5}), kOrange, 12));
        // The square form reuses its drawing too when flag, scale and frame are the same.
        EXPECT_EQ(artwork.squareImage(true, scale, open).cacheKey(), moving.cacheKey());
    }
}

TEST(TodoReminderMenuArtworkTest, APictureThatCannotBeMadeIsAbsentAndKept) {
    TodoReminderMenuArtwork artwork;
    // Scale 0 leaves no pixels to draw on, so the result is a null image, with or without a frame.
    // The same object must still deliver once a usable scale is asked for.
    EXPECT_TRUE(artwork.image(QStringLiteral("待处理 1"), false, menuFont(), 0).isNull());
    EXPECT_TRUE(artwork.image(QStringLiteral("待处理 1"), false, menuFont(), 0, TodoCheckmarkFrame::still()).isNull());
    EXPECT_FALSE(artwork.image(QStringLiteral("待处理 1"), false, menuFont(), 1).isNull());
}

TEST(MenuBarAlertColorsTest, WhiteOnTheLightOrange) {
    EXPECT_EQ(MenuBarAlertColors::foreground(), QColor(Qt::white));
    // Most pixel tests compare with `kOrange` through a tolerance; this exact check is what
    // catches a slight drift of the colour.
    EXPECT_EQ(MenuBarAlertColors::background(), kOrange);
}

}  // namespace
}  // namespace quillon
