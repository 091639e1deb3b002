/*
 * Checks how a menu bar item's picture is measured, trimmed and given its length, and how its text
 * is cut to a width. Test images with known pixel columns go through inkBounds(), whose rectangle
 * together with the picture forms a Layout; the layout yields the spaced image and present()
 * writes it to a slot. The text tests measure strings with the same font they pass to the fitter,
 * so the limits follow from the font and not from fixed numbers. Rectangles and lengths are in
 * points, while columns and marquee offsets are in device pixels.
 */
#include <gtest/gtest.h>

#include <QPainter>
#include <cmath>

#include "platform/foundation/FakeTime.h"
#include "platform/menubar/StatusButton.h"
#include "shell/menubar/MenuBarSpacing.h"
#include "shell/menubar/MenuBarTextLayout.h"
#include "shell/menubar/NativeMenuBar.h"
#include "shell/menubar/StatusItemSizing.h"
#include "shell/menubar/StatusItemTitleFitter.h"
#include "shell/menubar/StatusItemTitles.h"
#include "tests/shell/MenuBarTestSupport.h"

namespace quillon {
namespace {

// A transparent image `widthPoints` x 22 at `scale`, with the given device-pixel
// columns painted at `alpha`.
QImage columns(double widthPoints, std::initializer_list<int> inked, int alpha = 255, double scale = 2) {
    // Columns are addressed in device pixels, so 20 points at scale 2 gives columns 0 to 39. Only
    // every seventh row is painted, starting at the top: a column counts as inked even when most
    // of its pixels are clear.
    QImage image(int(widthPoints * scale), int(22 * scale), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    for (int column : inked) {
        for (int y = 0; y < image.height(); y += 7) image.setPixel(column, y, qRgba(0, 0, 0, alpha));
    }
    return image;
}

TEST(MenuBarSpacingInk, MeasuresInkColumnsAtTwoPixelsPerPoint) {
    // Columns 10 and 11 start at 10 / 2 = 5 points and span 2 / 2 = 1 point. For columns 3 and 30
    // the bounds run from 1.5 to 31 / 2 = 15.5, a width of 14, with the empty columns between them
    // included. The height is the whole image's, whichever rows carry ink.
    EXPECT_EQ(MenuBarSpacing::inkBounds(columns(20, {10, 11})), QRectF(5, 0, 1, 22));
    EXPECT_EQ(MenuBarSpacing::inkBounds(columns(20, {10})), QRectF(5, 0, 0.5, 22));
    EXPECT_EQ(MenuBarSpacing::inkBounds(columns(20, {3, 30})), QRectF(1.5, 0, 14, 22));
    // An alpha of 63 is too faint to count as ink and 64 is just enough. A picture without ink,
    // like a null image, has no bounds at all instead of an empty rectangle.
    EXPECT_EQ(MenuBarSpacing::inkBounds(columns(20, {10}, 63)), std::nullopt);
    EXPECT_EQ(MenuBarSpacing::inkBounds(columns(20, {10}, 64)), QRectF(5, 0, 0.5, 22));
    EXPECT_EQ(MenuBarSpacing::inkBounds(columns(20, {})), std::nullopt);
    EXPECT_EQ(MenuBarSpacing::inkBounds(QImage()), std::nullopt);
    // An image at one pixel per point is redrawn at two: its column 5 covers 10 and 11.
    EXPECT_EQ(MenuBarSpacing::inkBounds(columns(20, {5}, 255, 1)), QRectF(5, 0, 1, 22));
}

TEST(MenuBarSpacingInk, LayoutImagePutsTheInkThreeAndAHalfFromTheEdge) {
    // The ink is 1 point wide and gets 3.5 points on either side, so the image and the item's
    // length are both 8. Its start moves from 5 to 3.5, a shift of 1.5 points to the left.
    const MenuBarSpacing::Layout layout{StatusImage{columns(20, {10, 11}), true}, QRectF(5, 0, 1, 22)};
    const StatusImage shown = layout.image();
    EXPECT_EQ(shown.size(), QSizeF(8, 22));
    EXPECT_TRUE(shown.isTemplate);
    EXPECT_EQ(MenuBarSpacing::inkBounds(shown.image), QRectF(3.5, 0, 1, 22));
    EXPECT_DOUBLE_EQ(layout.length(), 8);

    // Another picture drawn with the same ink geometry; a null one still gives an image.
    const StatusImage replaced = layout.image(StatusImage{columns(20, {12, 13}), false});
    // The replacement is shifted by the layout's 1.5 points and not measured anew: its ink starts
    // at column 12, or 6 points, and ends up at 4.5. The template flag comes from the replacement.
    EXPECT_FALSE(replaced.isTemplate);
    EXPECT_EQ(MenuBarSpacing::inkBounds(replaced.image), QRectF(4.5, 0, 1, 22));
    const StatusImage blank = layout.image(StatusImage{});
    EXPECT_EQ(blank.size(), QSizeF(8, 22));
    EXPECT_EQ(MenuBarSpacing::inkBounds(blank.image), std::nullopt);
}

class MenuBarSpacingSlotTest : public ::testing::Test {
protected:
    // The slot is built from the bar, so the bar has to be declared before it and outlives it on
    // destruction. The cast in item() holds because this bar is the fake one.
    FakeStatusBar bar;
    FakeTime time;
    MenuBarSlot slot{bar, QStringLiteral("QuillonModule-todo")};
    FakeStatusItem* item() { return static_cast<FakeStatusItem*>(slot.statusItem()); }
};

TEST(MenuBarSpacingInk, ABandMovesWithThePictureAndIsCutAtTheImagesEdge) {
    // At scale 2 the 2.5 point shift is 5 whole pixels, but at scale 1 it falls between two
    // pixels. Running both scales checks that picture and band are rounded the same way.
    for (double scale : {1.0, 2.0}) {
        // A picture 40 points wide whose ink starts 1 point in (2.5 points to move: a half pixel at scale 1).
        QImage picture(int(40 * scale), int(22 * scale), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        // The ratio is set before painting so that fillRect() works in points. The segment further
        // down is filled with setPixel(), which counts device pixels whatever the ratio is.
        picture.setDevicePixelRatio(scale);
        QPainter(&picture).fillRect(QRectF(1, 2, 6, 18), Qt::black);
        QImage segment(int(30 * scale), int(22 * scale), QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < segment.height(); ++y) {
            // The alpha changes with both row and column, so a band that is off by a single pixel,
            // or blended differently, makes the images unequal.
            for (int x = 0; x < segment.width(); ++x) segment.setPixel(x, y, qRgba(0, 0, 0, (x * 29 + y) % 256));
        }
        segment.setDevicePixelRatio(scale);
        const StatusMarquee band{segment, QRect(int(10 * scale), 0, int(30 * scale), int(22 * scale)),
                                 segment.width(), 0};
        const MenuBarSpacing::Layout layout{StatusImage{picture, true}, QRectF(1, 0, 30, 22)};
        // The first column puts the segment at the window's left edge. The other two start it 9
        // and 29 pixels further left, so that its beginning lies outside the window and has to be
        // clipped.
        for (int column : {int(10 * scale), int(10 * scale) - 9, int(10 * scale) - 29}) {
            // The band drawn into the picture first, then spaced, against the spaced picture with the band moved.
            QImage baked = picture.copy();
            QPainter painter(&baked);
            band.paint(painter, segment, QPoint(0, 0), column);
            painter.end();
            QImage spaced = layout.image().image;
            QPainter over(&spaced);
            // The moved band needs its column moved as well, by sourceColumn(). Passing the old
            // column would shift the window but leave the content behind.
            layout.marquee(band).paint(over, segment, QPoint(0, 0), column + layout.sourceColumn());
            over.end();
            EXPECT_EQ(spaced, layout.image(StatusImage{baked, true}).image) << "scale " << scale << ", column " << column;
        }
        // The layout is 30 + 7 = 37 points wide, while the band's window would reach beyond that
        // after the shift. The last column kept is therefore 36 at scale 1 and 73 at scale 2.
        EXPECT_EQ(layout.marquee(band).window.right(), int(std::ceil(37 * scale)) - 1) << "cut at ink + 7";
    }
}

TEST_F(MenuBarSpacingSlotTest, PresentSetsLengthFromInkAndLockAndShowsTheImageAlone) {
    // Columns 6 and 45 give ink from 3 to 23 points, 20 wide, and with the margins a length of 27.
    // A lock of 40 is wider and wins, whereas a lock of 10 is ignored because it would cut the
    // picture.
    const MenuBarSpacing::Layout layout{StatusImage{columns(30, {6, 45}), true}, QRectF(3, 0, 20, 22)};
    item()->button()->setTitle(StatusItemTitle(QStringLiteral("  old")));
    MenuBarSpacing::present(layout, slot, std::nullopt);
    EXPECT_DOUBLE_EQ(item()->length(), 27);
    EXPECT_TRUE(item()->button()->title().isEmpty());
    EXPECT_EQ(item()->button()->imagePosition(), ImagePosition::imageOnly);
    EXPECT_EQ(item()->button()->image().size(), QSizeF(27, 22));
    MenuBarSpacing::present(layout, slot, 40.0);
    EXPECT_DOUBLE_EQ(item()->length(), 40);
    MenuBarSpacing::present(layout, slot, 10.0);
    EXPECT_DOUBLE_EQ(item()->length(), 27);

    // Presenting the same layout again writes nothing.
    bar.clearCalls();
    // The lock of 10 left the length at 27, which is also the result without a lock, so this call
    // finds nothing to change.
    MenuBarSpacing::present(layout, slot, std::nullopt);
    EXPECT_EQ(bar.calls(), QStringList{});
}

TEST_F(MenuBarSpacingSlotTest, LayoutOfAPictureWithoutInkUsesTheWholePicture) {
    const StatusImage flat{columns(12, {}), true};
    EXPECT_EQ(MenuBarSpacing::layoutOf(flat).ink, QRectF(0, 0, 12, 22));
    // The glyph is 18 wide with 2 clear on each side, leaving 14 of ink. Only the sides are
    // trimmed; the full height of 18 stays.
    EXPECT_EQ(MenuBarSpacing::layoutOf(testing::squareGlyph(18, 2)).ink, QRectF(2, 0, 14, 18));
}

TEST(StatusItemSizing, FixedLengthIsTheWidthTheItemTakesNow) {
    FakeStatusBar bar;
    bar.setThickness(22);
    StatusItem* square = bar.createItem(QStringLiteral("a"), StatusItemLength::square);
    StatusItem* fixed = bar.createItem(QStringLiteral("b"), 24);
    StatusItem* variable = bar.createItem(QStringLiteral("c"), StatusItemLength::variable);
    variable->button()->setImage(testing::squareGlyph(18));
    // A square item takes the bar's thickness, a fixed one its own length, and a variable one its
    // content plus the padding on both sides. Without a button the result is 0, even for the item
    // whose length is 24.
    EXPECT_DOUBLE_EQ(StatusItemSizing::fixedLength(*square), 22);
    EXPECT_DOUBLE_EQ(StatusItemSizing::fixedLength(*fixed), 24);
    EXPECT_DOUBLE_EQ(StatusItemSizing::fixedLength(*variable), 18 + 2 * StatusCellMetrics::padding);
    static_cast<FakeStatusItem*>(fixed)->setHasButton(false);
    EXPECT_DOUBLE_EQ(StatusItemSizing::fixedLength(*fixed), 0);
}

TEST(MenuBarTextLayout, TitlesStartWithTwoSpacesInTheirFont) {
    const QFont font = MenuBarTextLayout::standardFont();
    const StatusItemTitle plain = MenuBarTextLayout::title(QStringLiteral("abc"), font, false);
    EXPECT_EQ(plain.text, "  abc");
    EXPECT_EQ(plain.font, font);
    EXPECT_EQ(plain.firstCharacterKern, 0);
    // Separately rendered, the text starts where lead and text drawn apart would put it.
    const StatusItemTitle separate = MenuBarTextLayout::title(QStringLiteral("abc"), font, true);
    const double apart = MenuBarTextLayout::width(QStringLiteral("  "), font) +
                         MenuBarTextLayout::width(QStringLiteral("abc"), font);
    // Drawing the text separately may widen the title but not make it narrower than the plain one,
    // hence the larger of the two widths. The small tolerance allows for rounding in the measured
    // widths.
    EXPECT_NEAR(statusTitleWidth(separate, font), std::max(apart, statusTitleWidth(plain, font)), 0.011);

    const MenuBarTextAttributes attributes = MenuBarTextLayout::attributes(font, QColor(Qt::red));
    const StatusItemTitle styled = MenuBarTextLayout::applying(attributes, StatusItemTitle(QStringLiteral("x")));
    EXPECT_EQ(styled.color, QColor(Qt::red));
    // The styled title is red beforehand, so this shows that attributes without a colour remove an
    // existing one instead of leaving it alone.
    EXPECT_FALSE(MenuBarTextLayout::applying(MenuBarTextLayout::attributes(font, std::nullopt), styled).color);
}

TEST(StatusItemTitleFitter, CutsBetweenWholeCharactersAndEndsWithAnEllipsis) {
    if (!testing::monoFontInstalled()) GTEST_SKIP() << "needs " << testing::kMonoFamily.toStdString();
    const QFont font = testing::monoFont(14);
    auto width = [&](const char* text) { return MenuBarTextLayout::width(QString::fromUtf8(text), font); };
    const QString text = QStringLiteral("Write the report");

    EXPECT_EQ(StatusItemTitleFitter::head(text, 0, font), "");
    EXPECT_EQ(StatusItemTitleFitter::head(text, -3, font), "");
    EXPECT_EQ(StatusItemTitleFitter::head(text, 1000, font), text);
    EXPECT_EQ(StatusItemTitleFitter::head(text, MenuBarTextLayout::width(text, font), font), text);
    // Below the width of the ellipsis nothing can be shown, and at exactly that width the ellipsis
    // stands alone. Further on, half a unit less than "Write…" costs its last letter, while five
    // units more gain none.
    EXPECT_EQ(StatusItemTitleFitter::head(text, width("…") - 0.5, font), "");
    EXPECT_EQ(StatusItemTitleFitter::head(text, width("…"), font), "…");
    EXPECT_EQ(StatusItemTitleFitter::head(text, width("Write…"), font), "Write…");
    EXPECT_EQ(StatusItemTitleFitter::head(text, width("Write…") + 5, font), "Write…");
    EXPECT_EQ(StatusItemTitleFitter::head(text, width("Write…") - 0.5, font), "Writ…");
    // Measured ahead of the loop below, whose variable is also called width and hides the lambda
    // there.
    const double ellipsis = width("…");

    // A letter with a combining accent and a joined emoji are kept or dropped whole.
    const QString combined = QStringLiteral("ae\u0301b\U0001F469\u200D\U0001F4BBcdefghij");
    for (double width = ellipsis; width < MenuBarTextLayout::width(combined, font); width += 3) {
        const QString head = StatusItemTitleFitter::head(combined, width, font);
        ASSERT_TRUE(head.endsWith(StatusItemTitleFitter::kEllipsis)) << width;
        // The ellipsis is one QChar, so chopping one leaves the part kept from the text. That part
        // must not end in an "e" that has lost its accent, nor in the first half of the joined
        // emoji.
        const QString kept = head.chopped(1);
        EXPECT_TRUE(combined.startsWith(kept));
        EXPECT_NE(kept, QStringLiteral("ae"));
        EXPECT_NE(kept, QStringLiteral("ae\u0301b\U0001F469"));
        EXPECT_LE(MenuBarTextLayout::width(head, font), width);
    }
}

TEST(StatusItemTitles, FittedTextKeepsTheTimerWholeWhereItFits) {
    if (!testing::monoFontInstalled()) GTEST_SKIP() << "needs " << testing::kMonoFamily.toStdString();
    const QFont font = testing::monoFont(14);
    auto width = [&](const char* text) { return MenuBarTextLayout::width(QString::fromUtf8(text), font); };
    const QString text = QStringLiteral("Write the report  12:34");
    const QString time = QStringLiteral("12:34");
    // The timer is passed separately so that the fitter can find it at the end of the text, take
    // it off and give the title what room is left. Zero or negative room yields an empty string.
    auto fitted = [&](double available) { return StatusItemTitles::fittedText(text, time, available, font); };

    EXPECT_EQ(fitted(0), "");
    EXPECT_EQ(fitted(-4), "");
    EXPECT_EQ(fitted(MenuBarTextLayout::width(text, font)), text);
    // The title gives way in front of the whole timer.
    EXPECT_EQ(fitted(width("Wri…") + width("  12:34") + 1), "Wri…  12:34");
    // Room for the timer but not even an ellipsis in front of it: the timer alone.
    EXPECT_EQ(fitted(width("12:34") + 1), "12:34");
    // No room for the timer: the whole text is cut from its end.
    EXPECT_EQ(fitted(width("W…") + 1), "W…");
    // Without a timer, or one the text does not end with, the whole text is cut.
    EXPECT_EQ(StatusItemTitles::fittedText(text, std::nullopt, width("Write…") + 1, font), "Write…");
    EXPECT_EQ(StatusItemTitles::fittedText(text, QStringLiteral("99:99"), width("Write…") + 1, font),
              "Write…");
    // Blanks around the title are dropped before it is cut.
    EXPECT_EQ(StatusItemTitles::fittedText(QStringLiteral(" \tWrite the report \t12:34"), time,
                                           width("Wri…") + width("  12:34") + 1, font),
              "Wri…  12:34");
}

TEST(MenuBarSpacingArtwork, RendersTheButtonAsTheBarWould) {
    FakeStatusBar bar;
    StatusItem* item = bar.createItem(QStringLiteral("a"), StatusItemLength::variable);
    StatusButton& button = *item->button();

    // No image: a template of the title alone.
    button.setTitle(StatusItemTitle(QStringLiteral("  Hi")));
    StatusImage artwork = MenuBarSpacing::nativeArtwork(button);
    EXPECT_TRUE(artwork.isTemplate);
    EXPECT_DOUBLE_EQ(artwork.size().height(), 22);
    EXPECT_DOUBLE_EQ(artwork.size().width(), std::ceil(button.fittingSize().width()));
    ASSERT_TRUE(MenuBarSpacing::inkBounds(artwork.image));

    // A source cell's image and title replace the button's; a colour picture is no template.
    StatusCellSource source;
    source.image = StatusImage{testing::squareGlyph(18).image, false};
    source.position = ImagePosition::imageOnly;
    // The 40 passed here sets the width of the artwork. The glyph's ink begins at the cell padding
    // and keeps its 18 points, so the extra room does not stretch it.
    artwork = MenuBarSpacing::nativeArtwork(button, source, 40.0);
    EXPECT_FALSE(artwork.isTemplate);
    EXPECT_EQ(artwork.size(), QSizeF(40, 22));
    EXPECT_EQ(MenuBarSpacing::inkBounds(artwork.image), QRectF(StatusCellMetrics::padding, 0, 18, 22));
    source.image = testing::squareGlyph(18);
    EXPECT_TRUE(MenuBarSpacing::nativeArtwork(button, source).isTemplate);
}

TEST(MenuBarSpacingArtwork, IconTitleGapIsMeasuredOnceInHalfPixels) {
    const double gap = MenuBarSpacing::nativeIconTitleGap();
    const double lead = MenuBarTextLayout::width(MenuBarTextLayout::kTitleLead, MenuBarTextLayout::standardFont());
    // The gap is rounded up to the next half: a spacing and lead of 10.2 together, for instance,
    // would give 10.5. The two bounds below it rule out both a gap that is too small and one
    // rounded up a step too far.
    EXPECT_DOUBLE_EQ(gap * 2, std::ceil(gap * 2));
    EXPECT_GE(gap, StatusCellMetrics::imageTitleSpacing + lead);
    EXPECT_LT(gap, StatusCellMetrics::imageTitleSpacing + lead + 0.5);
}

}  // namespace
}  // namespace quillon
