/*
 * Checks the geometry and pixels of the icon set, the quotation drawing, the brand mark and the
 * module badge against fixed numbers. Outlines live on a 24-unit grid, so the tests follow a shape
 * from its path through a scaling transform or an image render and compare points, bounding boxes
 * or pixels at the end. Where whole images are compared, the expected one is painted with the same
 * glyph functions, grid scale and pen width, because equality is exact. The tests share no state,
 * but the one that loads the app icon builds up a temporary folder step by step, so its order
 * matters.
 */
#include <QDir>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "ImageProbe.h"
#include "ui-kit/icons/GlyphPainting.h"
#include "ui-kit/icons/ModuleIconBadge.h"
#include "ui-kit/icons/MottoEmptyQuotation.h"
#include "ui-kit/icons/QuillonBrand.h"
#include "ui-kit/icons/QuillonIcon.h"
#include "ui-kit/style/SystemColors.h"

using namespace quillon;
using namespace quillon::test;

namespace {

// Draws an outline and filled part as the template image does, by hand.
QImage renderByHand(const GlyphPath& outline, const GlyphPath& filled, double size, double strokePoints) {
    // The side is cut down to a whole number, so this suits whole sizes such as 18. At 18.5 it
    // would give 18 pixels where the rendered image has 19, which is why that case is painted
    // separately.
    const int side = int(size);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // After this scale the pen works in grid units, so a width in points is passed as points * 24
    // / size. For 2 points at size 18 that is 2.667 units, and the scale of 0.75 brings it back to
    // 2 points.
    painter.scale(size / 24, size / 24);
    strokeGlyph(painter, outline, strokePoints * 24 / size, Qt::black);
    fillGlyph(painter, filled, Qt::black);
    return image;
}

}  // namespace

TEST(QuillonIcon, ImageStrokeWidthsFollowTheClassAndCase) {
    struct Case {
        QuillonIcon icon;
        double size;
        double expected;
    };
    // The sizes sit on both sides of the step at 18 points. For quickLaunch, 18 gives the fixed
    // 1.9, while 18.5 already follows the grid: 2.3 * 18.5 / 24 = 1.773, thinner although the icon
    // is larger. For motto, 16 scales the 18-point width down, and 24 gives 3.0.
    const Case cases[] = {
        {QuillonIcon::general, 18, 2.0},       {QuillonIcon::motto, 18, 1.85},
        {QuillonIcon::quickLaunch, 18, 1.9},   {QuillonIcon::quickLaunch, 40, 2.3 * 40 / 24},
        {QuillonIcon::motto, 16, 1.85 * 16 / 18}, {QuillonIcon::motto, 24, 3.0},
        {QuillonIcon::todo, 18.5, 2.0},        {QuillonIcon::quickLaunch, 18.5, 2.3 * 18.5 / 24},
        {QuillonIcon::about, 40, 4.5},  // 4.667 to the nearest half
    };
    for (const auto& c : cases)
        EXPECT_NEAR(QuillonIcons::imageStrokeWidth(c.icon, c.size), c.expected, 1e-9)
            << QuillonIcons::name(c.icon).toStdString() << " at " << c.size;
    // Both values are also written out as decimals, so the results are pinned without repeating
    // the formulas of the table: 2.3 * 40 / 24 = 3.833 and 1.85 * 16 / 18 = 1.644.
    EXPECT_NEAR(QuillonIcons::imageStrokeWidth(QuillonIcon::quickLaunch, 40), 3.833, 1e-3);
    EXPECT_NEAR(QuillonIcons::imageStrokeWidth(QuillonIcon::motto, 16), 1.644, 1e-3);
}

TEST(QuillonIcon, EighteenPointsIsTheLastSmallSize) {
    for (QuillonIcon icon : {QuillonIcon::pomodoro, QuillonIcon::motto, QuillonIcon::systemStatus}) {
        const QImage small = QuillonIcons::image(icon, 18, {}).render(1);
        // At 18 points the image must use the menu bar outline together with the small filled
        // part, which the argument true selects. Equality covers every pixel, so the hand-drawn
        // side has to keep the same image format, antialiasing and order of stroke before fill.
        EXPECT_EQ(small, renderByHand(QuillonIcons::menuBarPath(icon), QuillonIcons::filledPart(icon, true), 18,
                                      QuillonIcons::imageStrokeWidth(icon, 18)));
        // 18.5 points uses the full-size outline and heads (drawn at 18.5 into a 19-pixel image).
        const VectorImage large = QuillonIcons::image(icon, 18.5, {});
        QImage expected(19, 19, QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::transparent);
        {
            QPainter painter(&expected);
            painter.setRenderHint(QPainter::Antialiasing, true);
            // The scale uses 18.5 and not the 19 pixels of the image, otherwise the glyph would be
            // stretched to the rounded-up canvas and the comparison would fail.
            painter.scale(18.5 / 24, 18.5 / 24);
            strokeGlyph(painter, QuillonIcons::path(icon), QuillonIcons::imageStrokeWidth(icon, 18.5) * 24 / 18.5,
                        Qt::black);
            fillGlyph(painter, QuillonIcons::filledPart(icon, false), Qt::black);
        }
        EXPECT_EQ(large.render(1), expected);
    }
}

TEST(QuillonIcon, MenuBarOutlinesDifferInFourGlyphsOnly) {
    for (QuillonIcon icon : kAllQuillonIcons) {
        // The comparison below works in both directions: the four listed icons must have a
        // separate menu bar outline, and for the rest the two outlines must be equal. An icon that
        // gains or loses a tuned outline has to be changed here too.
        const bool tuned = icon == QuillonIcon::pomodoro || icon == QuillonIcon::motto ||
                           icon == QuillonIcon::quickLaunch || icon == QuillonIcon::systemStatus;
        EXPECT_EQ(QuillonIcons::menuBarPath(icon) != QuillonIcons::path(icon), tuned)
            << QuillonIcons::name(icon).toStdString();
    }
}

TEST(QuillonIcon, OnlyMottoHasFilledParts) {
    for (QuillonIcon icon : kAllQuillonIcons) {
        // Both variants are checked for each icon, so a filled part added to another icon in just
        // one of the two sizes is noticed as well.
        const bool motto = icon == QuillonIcon::motto;
        EXPECT_EQ(!QuillonIcons::filledPart(icon, false).isEmpty(), motto);
        EXPECT_EQ(!QuillonIcons::filledPart(icon, true).isEmpty(), motto);
    }
    // The two variants must also differ from each other: the full-size heads start at 2.8 on the
    // grid and the small ones at 3.1. The right edge of the full-size heads is 13.8 + 8.1 = 21.9,
    // and the small ones end at 3.9 + 7.6 = 11.5.
    const QRectF full = QuillonIcons::filledPart(QuillonIcon::motto, false).boundingBox();
    const QRectF small = QuillonIcons::filledPart(QuillonIcon::motto, true).boundingBox();
    EXPECT_NEAR(full.left(), 2.8, 1e-9);
    EXPECT_NEAR(full.right(), 13.8 + 8.1, 1e-9);
    EXPECT_NEAR(small.left(), 3.1, 1e-9);
    EXPECT_NEAR(small.bottom(), 3.9 + 7.6, 1e-9);
}

TEST(QuillonIcon, EveryOutlineStaysInsideTheGrid) {
    for (QuillonIcon icon : kAllQuillonIcons) {
        for (const GlyphPath& path : {QuillonIcons::path(icon), QuillonIcons::menuBarPath(icon)}) {
            const QRectF box = path.boundingBox();
            // A box counts as empty when its width or height is zero, so an outline has to extend
            // in both directions. A missing outline is reported here by icon name.
            EXPECT_FALSE(box.isEmpty()) << QuillonIcons::name(icon).toStdString();
            EXPECT_TRUE(QRectF(0, 0, 24, 24).contains(box)) << QuillonIcons::name(icon).toStdString();
        }
    }
}

TEST(QuillonIcon, GaugeIsCentredOnTheGridAndLiftedInTheMenuBar) {
    const GlyphPath gauge = QuillonIcons::path(QuillonIcon::systemStatus);
    // The test reads the arc by position: it starts at the first point of the first element and
    // ends at the last point of the fourth. Adding or reordering elements in the gauge would break
    // these lookups even if the drawing looked the same.
    const QPointF start = gauge.elements().front().points.front();
    EXPECT_NEAR(start.x(), 4.7992, 1e-4);
    EXPECT_NEAR(start.y(), 19.7211, 1e-4);
    const auto& arcEnd = gauge.elements()[3].points.back();
    // The two ends mirror each other about the middle of the grid: 4.7992 + 19.2008 = 24, at the
    // same height.
    EXPECT_NEAR(arcEnd.x(), 19.2008, 1e-4);
    EXPECT_NEAR(arcEnd.y(), 19.7211, 1e-4);
    const QRectF box = gauge.boundingBox();
    EXPECT_NEAR(box.top(), 4.2789, 1e-3);
    // The top at 4.2789 and the arc ends at 19.7211 also add up to 24, which puts the middle of
    // the box at 12.
    EXPECT_NEAR((box.top() + box.bottom()) / 2, 12, 1e-3);

    const QRectF menu = QuillonIcons::menuBarPath(QuillonIcon::systemStatus).boundingBox();
    // The menu bar gauge is enlarged and moved up: its height grows from about 15.44 to 16.37
    // units, and its middle goes from 12 to about 10.667.
    EXPECT_NEAR(menu.height(), box.height() * 1.06, 1e-3);
    EXPECT_NEAR((menu.top() + menu.bottom()) / 2, 12 - 4.0 / 3.0, 1e-3);
}

TEST(QuillonIcon, ViewStrokeWidthIsGivenOrDerived) {
    EXPECT_DOUBLE_EQ(QuillonIcons::viewStrokeWidth(16, std::nullopt), 1.0);
    EXPECT_DOUBLE_EQ(QuillonIcons::viewStrokeWidth(20, std::nullopt), 1.5);
    EXPECT_DOUBLE_EQ(QuillonIcons::viewStrokeWidth(24, std::nullopt), 1.5);
    // A given width wins over the derived one: 16 points alone would yield 1.0, but 2.25 is
    // returned unrounded.
    EXPECT_DOUBLE_EQ(QuillonIcons::viewStrokeWidth(16, 2.25), 2.25);
}

TEST(QuillonIcon, ShapeFitsSquareCentredAndSnapsWithItsOwnWidth) {
    // A wide rectangle: the height decides, the glyph is centred.
    const QTransform fit = QuillonIcons::fitTransform({0, 0, 48, 24});
    // The shorter side is 24, so the scale is 1, and the 24 spare points of width are split
    // evenly. Each x therefore gains 12 while y stays as it is.
    EXPECT_EQ(fit.map(QPointF(12, 12)), QPointF(24, 12));
    EXPECT_EQ(fit.map(QPointF(0, 0)), QPointF(12, 0));

    // The about stem (x = 12) in a 16-point view lands at x = 8 before snapping.
    auto stemX = [](double width, double scale) {
        const GlyphPath shape = QuillonIcons::shapePath(QuillonIcon::about, false, width, scale, {0, 0, 16, 16});
        // The stem is recognised by its starting height, 11 on the grid and 7.333 in a 16-point
        // view. The half-point tolerance still finds it if snapping shifts that height a little.
        // If no element matches, -1 comes back and the expectations below fail.
        for (size_t i = 0; i < shape.elements().size(); ++i) {
            const auto& e = shape.elements()[i];
            if (e.type == PathElement::Type::move && i + 1 < shape.elements().size() &&
                std::abs(e.points[0].y() - 11 * 2.0 / 3) < 0.5)
                return e.points[0].x();
        }
        return -1.0;
    };
    // A stroke 1 pixel wide centred on 8 would cover 7.5 to 8.5 and blur over two pixels, so it
    // moves to 8.5. A width of 2 covers 7 to 9 and is already aligned. At scale 2 a width of 1 is
    // two device pixels, 15 to 17, so it stays too.
    EXPECT_DOUBLE_EQ(stemX(1, 1), 8.5);
    EXPECT_DOUBLE_EQ(stemX(2, 1), 8.0);
    EXPECT_DOUBLE_EQ(stemX(1, 2), 8.0);

    // Curves and the filled heads are never snapped.
    const QRectF heads = QuillonIcons::shapePath(QuillonIcon::motto, true, 1, 1, {0, 0, 48, 48}).boundingBox();
    // The scale is 48 / 24 = 2, so the left edge at 2.8 lands on 5.6. A snapped edge would have
    // moved to a pixel boundary.
    EXPECT_NEAR(heads.left(), 5.6, 1e-9);
}

TEST(QuillonIcon, AboutDotIsDrawnByItsRoundCap) {
    const QImage image = QuillonIcons::image(QuillonIcon::about, 24, {}).render(2);
    // Device pixels around (12, 7.025) points.
    EXPECT_GT(pixel(image, 24, 14).alpha(), 200);
    // Between the dot and the stem there is nothing.
    EXPECT_EQ(pixel(image, 24, 18).alpha(), 0);
}

TEST(QuillonIcon, ImagesAreTemplatesWithTheirDescription) {
    const VectorImage image = QuillonIcons::image(QuillonIcon::todo, 18, QStringLiteral("To-dos"));
    EXPECT_TRUE(image.isTemplate());
    EXPECT_EQ(image.size(), QSizeF(18, 18));
    EXPECT_EQ(image.accessibleDescription(), QStringLiteral("To-dos"));
}

TEST(MottoEmptyQuotation, TwoBlocksFittedAndCentred) {
    const QRectF outline = MottoEmptyQuotation::outline().boundingBox();
    EXPECT_NEAR(outline.left(), 3, 1e-9);
    EXPECT_NEAR(outline.right(), 21, 1e-9);
    EXPECT_NEAR(outline.top(), 3, 1e-9);
    EXPECT_NEAR(outline.bottom(), 21, 1e-9);
    // The 48-point square doubles the grid, and its own origin is added: left is 3 * 2 = 6, top is
    // 10 + 3 * 2 = 16, and the width is 18 * 2 = 36.
    const QRectF fitted = MottoEmptyQuotation::path({0, 10, 48, 48}).boundingBox();
    EXPECT_NEAR(fitted.left(), 6, 1e-9);
    EXPECT_NEAR(fitted.top(), 16, 1e-9);
    EXPECT_NEAR(fitted.width(), 36, 1e-9);
}

TEST(QuillonBrand, MenuBarMarkIsATemplateWithTheStarCutOut) {
    const VectorImage& mark = QuillonBrand::menuBarIcon();
    EXPECT_TRUE(mark.isTemplate());
    EXPECT_EQ(mark.size(), QSizeF(18, 18));
    EXPECT_EQ(mark.accessibleDescription(), QStringLiteral("皮瑞菜单"));

    // The mark is described in its own large coordinates, not on the 24-unit grid, so it needs its
    // own transform before it can be drawn in the menu bar.
    const QRectF box = QuillonBrand::markPath().boundingBox();
    EXPECT_NEAR(box.left(), 228, 1e-6);
    EXPECT_NEAR(box.right(), 828, 1e-6);
    EXPECT_NEAR(box.top(), 188, 1e-6);
    EXPECT_NEAR(box.bottom(), 836, 1e-6);

    // The box runs from 228 to 828 and from 188 to 836, so its middle is (528, 512). The star
    // centre at 512 lies 16 units to the left of that, hence an x slightly below 12 while y is
    // exactly 12.
    const QPointF starCenter = QuillonBrand::menuBarMarkTransform({0, 0, 24, 24}).map(QPointF(512, 512));
    EXPECT_NEAR(starCenter.x(), 11.5142, 1e-3);
    EXPECT_NEAR(starCenter.y(), 12, 1e-9);

    // Even-odd: the middle of the star is empty, the plate beside the star's side is ink.
    const QImage image = mark.render(4);
    // The transform yields points, and multiplying by 4 turns them into pixels of the image
    // rendered at scale 4. The probe spots lie well inside their areas, so the expected alpha is
    // exactly 0 or 255 and no antialiased edge is hit.
    const QPointF center = QuillonBrand::menuBarMarkTransform({0, 0, 18, 18}).map(QPointF(512, 512)) * 4;
    EXPECT_EQ(pixel(image, int(center.x()), int(center.y())).alpha(), 0);
    const QPointF plate = QuillonBrand::menuBarMarkTransform({0, 0, 18, 18}).map(QPointF(300, 300)) * 4;
    EXPECT_EQ(pixel(image, int(plate.x()), int(plate.y())).alpha(), 255);
    EXPECT_TRUE(inkOf(image).onlyBlack);
}

TEST(QuillonBrand, AppIconIsReadFromTheResourcesOrDrawn) {
    QTemporaryDir resources;
    ASSERT_TRUE(resources.isValid());
    EXPECT_FALSE(QuillonBrand::loadAppIcon(resources.path()));

    // Opening a file for writing does not create its folder, so the folder has to exist first.
    ASSERT_TRUE(QDir(resources.path()).mkpath(QStringLiteral("Brand")));
    QFile broken(resources.path() + QStringLiteral("/Brand/QuillonAppIcon.png"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    // Closing flushes the buffered bytes to disk. Without it the loader could meet an empty file
    // instead of one with content that cannot be decoded.
    broken.close();
    EXPECT_FALSE(QuillonBrand::loadAppIcon(resources.path()));

    // The real picture replaces the broken file under the same path, so the only thing that
    // changes between the failing and the successful load is the content.
    ASSERT_TRUE(QuillonBrand::drawAppIcon(64).save(broken.fileName(), "PNG"));
    const auto loaded = QuillonBrand::loadAppIcon(resources.path());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->size(), QSize(64, 64));

    // The test binary runs outside any bundle: the drawn artwork stands in.
    EXPECT_FALSE(QuillonBrand::appIcon().isNull());
    EXPECT_GT(inkOf(QuillonBrand::appIcon()).pixels, 0);
}

TEST(ModuleIconBadge, ColoursByModule) {
    const SystemColors& colors = SystemColors::of(ColorScheme::light);
    EXPECT_EQ(ModuleIconBadge::moduleColor(SettingsModule::todo, ColorScheme::light), colors.blue);
    EXPECT_EQ(ModuleIconBadge::moduleColor(SettingsModule::pomodoro, ColorScheme::light), colors.orange);
    EXPECT_EQ(ModuleIconBadge::moduleColor(SettingsModule::motto, ColorScheme::light), colors.purple);
    EXPECT_EQ(ModuleIconBadge::moduleColor(SettingsModule::quickLaunch, ColorScheme::light), colors.green);
    EXPECT_EQ(ModuleIconBadge::moduleColor(SettingsModule::systemStatus, ColorScheme::light), colors.cyan);
    for (SettingsModule grey : {SettingsModule::general, SettingsModule::menuBar, SettingsModule::about})
        EXPECT_EQ(ModuleIconBadge::moduleColor(grey, ColorScheme::dark), SystemColors::of(ColorScheme::dark).gray);
    // The other checks compare one lookup with another, so this line ties the orange to real
    // colour values.
    EXPECT_EQ(QColor(0xFF, 0x95, 0x00), colors.orange);
    // For a side of 30 the corner radius is a fifth and the glyph four fifths of it.
    EXPECT_DOUBLE_EQ(ModuleIconBadge::cornerRadius(30), 6);
    EXPECT_DOUBLE_EQ(ModuleIconBadge::glyphSize(30), 24);
}
