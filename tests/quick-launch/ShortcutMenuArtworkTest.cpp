/*
 * Checks the label, width and drawn picture of a pinned shortcut in its three display modes. Small
 * builders make the items, and the layout tests compare widths with font metrics. The artwork
 * tests then render each item at scale 1 and 2 and measure the pixels: `inkIn` finds where
 * something was drawn, `allInkIs` checks its colour and `pixelAt` samples one spot. Positions are
 * in points throughout, so the same expectations hold at both scales.
 */
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QPixmap>
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/foundation/Uuid.h"
#include "quick-launch/icons/QuickLaunchIcons.h"
#include "quick-launch/menubar/ShortcutMenuArtwork.h"
#include "quick-launch/menubar/ShortcutMenuLabel.h"
#include "quick-launch/menubar/ShortcutMenuLayout.h"
#include "tests/support/TempFolders.h"

namespace quillon::test {
namespace {

using Mode = QuickLaunchDisplayMode;

const QString kLongName = QStringLiteral("A very long shortcut name that cannot possibly fit in the bar");

// Without `customName` the item counts as unnamed, even though `name` is filled in; the label test
// depends on that difference.
QuickLaunchItem shortcut(QuickLaunchKind kind, const QString& name, const QString& url,
                         std::optional<QString> customName = std::nullopt) {
    return {makeUuid(), name, kind, url, std::nullopt, std::move(customName)};
}

QuickLaunchItem folder(const QString& name) {
    return shortcut(QuickLaunchKind::folder, name, QStringLiteral("file:///tmp/") + name);
}

QuickLaunchItem application(const QString& name) {
    return shortcut(QuickLaunchKind::app, name, QStringLiteral("file:///usr/bin/app"));
}

// Takes the name from the URL, as for a page the user never named, so the label falls back to the
// address.
QuickLaunchItem webPage(const QString& url) {
    return shortcut(QuickLaunchKind::web, QuickLaunchItem::webName(url), url);
}

// The extent, in points, of the pixels of at least `minimumAlpha` inside a band of rows
// and columns (given in points).
struct Ink {
    double left;
    double right;
    double top;
    double bottom;
};

// Scans the band pixel by pixel and grows a box around those opaque enough; returns nullopt when
// there are none. The band is rounded outwards to whole pixels and clamped to the image, so it may
// reach past the edge. A lower `minimumAlpha` also counts faint antialiased edges.
std::optional<Ink> inkIn(const QImage& image, QRectF band, int minimumAlpha = 128) {
    const double ratio = image.devicePixelRatio();
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    const int x0 = std::max(0, int(std::floor(band.left() * ratio)));
    const int x1 = std::min(pixels.width(), int(std::ceil(band.right() * ratio)));
    const int y0 = std::max(0, int(std::floor(band.top() * ratio)));
    const int y1 = std::min(pixels.height(), int(std::ceil(band.bottom() * ratio)));
    std::optional<Ink> ink;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (qAlpha(pixels.pixel(x, y)) < minimumAlpha) continue;
            // The right and bottom edges are one past the pixel, so a single pixel has a size. At
            // ratio 2, pixel 48 spans 24.0 to 24.5 points.
            if (!ink) ink = Ink{x / ratio, (x + 1) / ratio, y / ratio, (y + 1) / ratio};
            ink->left = std::min(ink->left, x / ratio);
            ink->right = std::max(ink->right, (x + 1) / ratio);
            ink->top = std::min(ink->top, y / ratio);
            ink->bottom = std::max(ink->bottom, (y + 1) / ratio);
        }
    }
    return ink;
}

// Truncates to the pixel containing the point. There is no clamping, so the point must lie inside
// the image.
QColor pixelAt(const QImage& image, QPointF point) {
    const double ratio = image.devicePixelRatio();
    return image.convertToFormat(QImage::Format_ARGB32).pixelColor(int(point.x() * ratio), int(point.y() * ratio));
}

// Every pixel with some coverage has exactly `color`'s hue (only its alpha varies).
bool allInkIs(const QImage& image, QRectF band, QColor color) {
    const double ratio = image.devicePixelRatio();
    // This format is not premultiplied, so a half-transparent edge pixel still shows its full
    // colour and can be compared directly.
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = int(band.top() * ratio); y < int(band.bottom() * ratio); ++y) {
        for (int x = int(band.left() * ratio); x < int(band.right() * ratio); ++x) {
            const QRgb pixel = pixels.pixel(x, y);
            // Colour is unreliable at low alpha because of rounding, so faint pixels are skipped
            // and the rest may differ by 8 per channel. A band with no ink therefore passes;
            // callers that need ink check for it with `inkIn`.
            if (qAlpha(pixel) < 64) continue;
            if (std::abs(qRed(pixel) - color.red()) > 8 || std::abs(qGreen(pixel) - color.green()) > 8 ||
                std::abs(qBlue(pixel) - color.blue()) > 8)
                return false;
        }
    }
    return true;
}

double advance(const QString& text, const QFont& font) { return QFontMetricsF(font).horizontalAdvance(text); }

TEST(ShortcutMenuLabel, ShowsAddressOnlyForAnUnnamedWebPage) {
    struct Case {
        QuickLaunchItem item;
        QString label;
    };
    const Case cases[] = {
        {webPage("https://www.example.com/"), "example.com"},
        {webPage("https://www.example.com/docs/"), "example.com/docs"},
        {webPage("HTTPS://WWW.Example.com/a"), "Example.com/a"},
        {webPage("https://example.com:8080/a?q=1#top"), "example.com:8080/a?q=1#top"},
        {webPage("https://github.com/"), "github.com"},
        {shortcut(QuickLaunchKind::web, "Docs", "https://www.example.com/docs/", QString("Docs")), "Docs"},
        {shortcut(QuickLaunchKind::web, "example.com", "https://www.example.com/docs/", QString("example.com")),
         "example.com"},
        {shortcut(QuickLaunchKind::web, "My site", "https://www.example.com/docs/"), "My site"},
        {shortcut(QuickLaunchKind::web, "First\nSecond\r\nThird", "https://example.com/"), "First Second  Third"},
        {folder("Projects\u2028Old"), "Projects Old"},
        {application("www.example.com"), "www.example.com"},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(shortcutMenuLabel(each.item), each.label) << each.item.url.toStdString();
        EXPECT_EQ(ShortcutMenuArtwork::label(each.item), each.label);
    }
}

TEST(ShortcutMenuLayout, WidthsFollowTheStyleAndStopAtSixtyFourPointsOfLabel) {
    const QuickLaunchItem shortName = folder("Mail");
    const QuickLaunchItem longName = folder(kLongName);
    // Label widths are rounded up to whole points, so the expected values must be too.
    const double menuAdvance = std::ceil(advance("Mail", ShortcutMenuLayout::menuFont()));
    const double capsuleAdvance = std::ceil(advance("Mail", ShortcutMenuLayout::capsuleFont()));
    // Guards the cases below: the long name has to exceed the 64-point limit by a wide margin for
    // them to test the limit at all.
    ASSERT_GT(advance(kLongName, ShortcutMenuLayout::menuFont()), 100);

    EXPECT_EQ(ShortcutMenuLayout::contentWidth(shortName, Mode::iconWithTooltip), 18);
    EXPECT_EQ(ShortcutMenuLayout::contentWidth(longName, Mode::iconWithTooltip), 18);
    // The 24 is the 18-point icon plus a 6-point gap; with the label at its limit that gives 24 +
    // 64 = 88.
    EXPECT_EQ(ShortcutMenuLayout::contentWidth(shortName, Mode::iconWithText), menuAdvance + 24);
    EXPECT_EQ(ShortcutMenuLayout::contentWidth(longName, Mode::iconWithText), 88);
    // The badge adds 6 points of padding on each side of the text and starts at x 16, overlapping
    // the icon by 2. The 64-point limit includes the padding, so the widest picture is 16 + 64 =
    // 80.
    EXPECT_EQ(ShortcutMenuLayout::labelWidth("Mail", Mode::cornerLabel), capsuleAdvance + 12);
    EXPECT_EQ(ShortcutMenuLayout::contentWidth(shortName, Mode::cornerLabel), capsuleAdvance + 12 + 16);
    EXPECT_EQ(ShortcutMenuLayout::contentWidth(longName, Mode::cornerLabel), 80);
    // An empty label takes no room beside the icon, but an empty badge keeps its 12 points of
    // padding.
    EXPECT_EQ(ShortcutMenuLayout::labelWidth(QString(), Mode::iconWithText), 0);
    EXPECT_EQ(ShortcutMenuLayout::labelWidth(QString(), Mode::cornerLabel), 12);
}

TEST(ShortcutMenuLayout, FittedTextCutsAtTheEndWithAnEllipsis) {
    const QFont& font = ShortcutMenuLayout::menuFont();
    EXPECT_EQ(ShortcutMenuLayout::fittedText("Mail", font, 64), "Mail");

    const QString cut = ShortcutMenuLayout::fittedText(kLongName, font, 64);
    ASSERT_TRUE(cut.endsWith(QStringLiteral("…")));
    EXPECT_GT(cut.size(), 2);
    EXPECT_TRUE(kLongName.startsWith(cut.chopped(1)));
    EXPECT_LE(advance(cut, font), 64);
    // One character more would not have fitted.
    EXPECT_GT(advance(kLongName.left(cut.size()) + QStringLiteral("…"), font), 64);

    // No room even for the ellipsis: the whole text stays (the drawing never comes out empty).
    EXPECT_EQ(ShortcutMenuLayout::fittedText(kLongName, font, 0.5), kLongName);
    // A character outside the basic plane is never split in half.
    const QString emoji = QString(20, QLatin1Char('x')) + QString::fromUtf8("😀😀😀😀😀😀");
    // One point less than the full width forces a cut within the run of emoji, where each
    // character takes two UTF-16 units.
    const QString emojiCut = ShortcutMenuLayout::fittedText(emoji, font, advance(emoji, font) - 1);
    // With the ellipsis removed, a high surrogate at the end would mean that its low half had been
    // cut off.
    EXPECT_FALSE(emojiCut.chopped(1).back().isHighSurrogate());
}

// The parameter is the device scale. Application icons come from a stub that returns plain red, so
// a test can tell a kept icon colour from the ink of the text.
class ShortcutMenuArtworkTest : public ::testing::TestWithParam<double> {
protected:
    // The fetch function does nothing and never calls back, so no picture depends on the network.
    ShortcutMenuArtworkTest() : icons_(folder_.path(), [](const QString&, QuickLaunchIcons::FetchDone) {}) {
        icons_.setLocalIcon([](const QuickLaunchItem&) {
            QPixmap red(64, 64);
            red.fill(Qt::red);
            return QIcon(red);
        });
    }

    // Checks the scale on each render, because the measuring helpers divide by the image's own
    // ratio and would hide a wrong one.
    StatusImage render(const QuickLaunchItem& item, Mode mode, BarAppearance appearance = BarAppearance::light) {
        const StatusImage picture = ShortcutMenuArtwork::statusImage(item, mode, icons_, appearance, GetParam());
        EXPECT_EQ(picture.image.devicePixelRatio(), GetParam());
        return picture;
    }

    // Must stay declared before `icons_`: members are initialised in this order and the icon store
    // is given the folder's path.
    TempFolder folder_;
    QuickLaunchIcons icons_;
};

TEST_P(ShortcutMenuArtworkTest, IconAloneIsTheEighteenPointIcon) {
    const StatusImage glyph = render(folder(kLongName), Mode::iconWithTooltip);
    EXPECT_TRUE(glyph.isTemplate);
    EXPECT_EQ(glyph.size(), QSizeF(18, 18));
    EXPECT_EQ(glyph.image.size(), QSize(int(18 * GetParam()), int(18 * GetParam())));
    EXPECT_TRUE(inkIn(glyph.image, QRectF(0, 0, 18, 18)).has_value());

    const StatusImage app = render(application("Editor"), Mode::iconWithTooltip);
    EXPECT_FALSE(app.isTemplate);
    EXPECT_EQ(app.size(), QSizeF(18, 18));
}

// A template carries only its shape in alpha, so the ink stays black even when the dark bar is
// requested.
TEST_P(ShortcutMenuArtworkTest, FolderBesideItsNameIsABlackTemplate) {
    const QuickLaunchItem item = folder("Mail");
    const double width = ShortcutMenuArtwork::contentWidth(item, Mode::iconWithText);
    const StatusImage picture = render(item, Mode::iconWithText, BarAppearance::dark);
    EXPECT_TRUE(picture.isTemplate);
    EXPECT_EQ(picture.size(), QSizeF(width, 22));
    EXPECT_EQ(picture.image.width(), int(std::ceil(width * GetParam())));
    EXPECT_TRUE(allInkIs(picture.image, QRectF(0, 0, width, 22), Qt::black));

    // An 18-point icon centred in 22 points of height leaves 2 above and below, hence the limits 2
    // and 20.
    const auto icon = inkIn(picture.image, QRectF(0, 0, 18, 22));
    ASSERT_TRUE(icon.has_value());
    EXPECT_GE(icon->top, 2);
    EXPECT_LE(icon->bottom, 20);
    // The band runs past the right edge and is clamped by `inkIn`. The lower threshold catches the
    // soft left edge of the first letter.
    const auto text = inkIn(picture.image, QRectF(18, 0, width, 22), 64);
    ASSERT_TRUE(text.has_value());
    EXPECT_NEAR(text->left, 24, 1.0 / GetParam() + 0.01);  // the ink starts at the label's edge
    EXPECT_LE(text->right, width);
    EXPECT_NEAR((text->top + text->bottom) / 2, 11, 1.0);  // centred vertically
}

TEST_P(ShortcutMenuArtworkTest, ApplicationKeepsItsColoursAndTheNameTakesTheBarInk) {
    const QuickLaunchItem item = application("Editor");
    const double width = ShortcutMenuArtwork::contentWidth(item, Mode::iconWithText);
    for (BarAppearance appearance : {BarAppearance::light, BarAppearance::dark}) {
        const StatusImage picture = render(item, Mode::iconWithText, appearance);
        EXPECT_FALSE(picture.isTemplate);
        // The middle of the icon, where the red stub must come through untinted.
        EXPECT_EQ(pixelAt(picture.image, QPointF(9, 11)).rgb(), QColor(Qt::red).rgb());
        // Starts at 22, between the icon's edge at 18 and the text at 24, so no red pixel can
        // enter the comparison.
        EXPECT_TRUE(allInkIs(picture.image, QRectF(22, 0, width - 22, 22), barInkColor(appearance)));
        EXPECT_TRUE(inkIn(picture.image, QRectF(22, 0, width - 22, 22)).has_value());
    }
}

TEST_P(ShortcutMenuArtworkTest, LongNameBesideTheIconIsCutToSixtyFourPoints) {
    const StatusImage picture = render(folder(kLongName), Mode::iconWithText);
    EXPECT_EQ(picture.size(), QSizeF(88, 22));
    const auto text = inkIn(picture.image, QRectF(18, 0, 70, 22), 64);
    ASSERT_TRUE(text.has_value());
    EXPECT_LE(text->right, 88);
    // Dropping whole characters leaves a gap of less than one character plus rounding; 12 points
    // allows for that but still fails on a cut made far too early.
    EXPECT_GT(text->right, 88 - 12);  // the cut line still fills its room
}

TEST_P(ShortcutMenuArtworkTest, BadgeSitsUnderARaisedIconWithTheNameCentred) {
    const QuickLaunchItem item = folder("Mail");
    const double width = ShortcutMenuArtwork::contentWidth(item, Mode::cornerLabel);
    const StatusImage picture = render(item, Mode::cornerLabel);
    EXPECT_TRUE(picture.isTemplate);
    EXPECT_EQ(picture.size(), QSizeF(width, 22));

    // The icon is raised 2 points against the icon-with-text style.
    const StatusImage beside = render(item, Mode::iconWithText);
    // Only the first 14 columns are measured, because the badge begins at x 16 and would otherwise
    // be taken for part of the icon.
    const auto raised = inkIn(picture.image, QRectF(0, 0, 14, 22));
    const auto centred = inkIn(beside.image, QRectF(0, 0, 14, 22));
    ASSERT_TRUE(raised && centred);
    // One device pixel of tolerance: about 1 point at scale 1 and half a point at scale 2.
    EXPECT_NEAR(centred->top - raised->top, 2, 1.0 / GetParam() + 0.01);

    // A faint fill at the badge's right end, where there is no text.
    const QColor fill = pixelAt(picture.image, QPointF(width - 3, 14.5));
    EXPECT_NEAR(fill.alphaF(), 0.12, 0.03);
    // The mask drops the alpha, leaving the fill's colour, which must be black as in any template.
    EXPECT_EQ(fill.rgb() & 0xFFFFFF, 0u);
    // Nothing above the badge right of the icon, nothing below its bottom edge.
    EXPECT_FALSE(inkIn(picture.image, QRectF(19, 0, width - 19, 7), 1).has_value());

    // The name's ink is centred in the badge (x 16 to the right edge, y 7.5 to 21.5).
    const auto text = inkIn(picture.image, QRectF(18.5, 7.5, width - 18.5, 14), 128);
    ASSERT_TRUE(text.has_value());
    EXPECT_NEAR((text->left + text->right) / 2, (16 + width) / 2, 1.0);
    EXPECT_NEAR((text->top + text->bottom) / 2, 14.5, 1.0);
}

TEST_P(ShortcutMenuArtworkTest, LongNameInTheBadgeKeepsSixPointsOfRoom) {
    const StatusImage picture = render(folder(kLongName), Mode::cornerLabel);
    EXPECT_EQ(picture.size(), QSizeF(80, 22));
    const auto text = inkIn(picture.image, QRectF(18.5, 7.5, 80 - 18.5, 14), 128);
    ASSERT_TRUE(text.has_value());
    // The text may run from 16 + 6 = 22 to 80 - 6 = 74. Half a point is allowed for antialiasing,
    // and the next check makes sure the cut text reaches past 66.
    EXPECT_LE(text->right, 80 - 6 + 0.5);
    EXPECT_GT(text->right, 80 - 6 - 8);
}

INSTANTIATE_TEST_SUITE_P(Scales, ShortcutMenuArtworkTest, ::testing::Values(1.0, 2.0));

}  // namespace
}  // namespace quillon::test
