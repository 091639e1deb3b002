/*
 * Measures icons by geometry and by counting pixels, with no stored pictures to compare against.
 * The outline checks work on a path's bounding box in points; the image checks render at a chosen
 * scale and read the ink box, colour or alpha back from the raster. Scale ties the two together:
 * 16 points become 64 pixels at scale 4, so pixel measurements are divided by the scale before
 * they are compared with points. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "ImageProbe.h"
#include "ui-kit/icons/ActionIcon.h"
#include "ui-kit/icons/ItemMenuIcon.h"
#include "ui-kit/icons/SystemSymbols.h"

using namespace quillon;
using namespace quillon::test;

TEST(ActionIcon, OutlinesFitTheirOpticalSize) {
    for (ActionIcon icon : kAllActionIcons) {
        // Rename has no outline, and an empty path has no box to scale, so it must leave the loop
        // before the fit below.
        if (icon == ActionIcon::rename) {
            EXPECT_TRUE(ActionIcons::path(icon).isEmpty());
            continue;
        }
        const GlyphPath path = ActionIcons::path(icon);
        const double optical = ActionIcons::defaultOpticalSize(icon);
        EXPECT_DOUBLE_EQ(optical, icon == ActionIcon::add ? 10.5 : 11.5);
        // The fit scales the box until its longer side equals the optical size and centres it in
        // the 16-point square, which is why both centre coordinates come out at 8. The shorter
        // side depends on the shape and is not checked.
        const QRectF fitted =
            path.transformed(ItemMenuIcon::fitTransform(path.boundingBox(), optical, {0, 0, 16, 16})).boundingBox();
        EXPECT_NEAR(std::max(fitted.width(), fitted.height()), optical, 1e-9) << ActionIcons::name(icon).toStdString();
        EXPECT_NEAR(fitted.center().x(), 8, 1e-9);
        EXPECT_NEAR(fitted.center().y(), 8, 1e-9);
    }
}

TEST(ActionIcon, AddFillsTenAndAHalfPointsOfTheImage) {
    const auto image = ActionIcons::image(ActionIcon::add, std::nullopt, 1);
    ASSERT_TRUE(image);
    // At scale 4 the plus spans 10.5 points plus the round caps (half a point each side).
    const Ink ink = inkOf(image->render(4), 64);
    // 10.5 points and two half-point caps make 11.5, or 46 pixels at scale 4. The tolerance of
    // half a point allows 44 to 48 pixels, which leaves room for soft edges.
    EXPECT_NEAR(ink.bounds.width() / 4.0, 11.5, 0.5);
    EXPECT_NEAR(ink.bounds.height() / 4.0, 11.5, 0.5);
}

TEST(ActionIcon, TemplateExactlyWhenUncoloured) {
    for (ActionIcon icon : kAllActionIcons) {
        const auto plain = ActionIcons::image(icon, std::nullopt, 1);
        ASSERT_TRUE(plain);
        EXPECT_TRUE(plain->isTemplate());
        EXPECT_EQ(plain->size(), QSizeF(16, 16));
        EXPECT_TRUE(inkOf(plain->render(2)).onlyBlack) << ActionIcons::name(icon).toStdString();

        const QColor red(0xFF, 0x3B, 0x30);
        const auto colored = ActionIcons::image(icon, red, 1.5);
        ASSERT_TRUE(colored);
        EXPECT_FALSE(colored->isTemplate());
        EXPECT_TRUE(inkIsColor(colored->render(2), red)) << ActionIcons::name(icon).toStdString();
    }
}

TEST(ActionIcon, RenameIsThePencilInACentredSquare) {
    const auto pencil = ActionIcons::image(ActionIcon::rename, std::nullopt, 1);
    ASSERT_TRUE(pencil);
    const Ink ink = inkOf(pencil->render(4));
    // The pencil is drawn into the 14.5-point square centred in 16 points.
    const QRect square(3, 3, 58, 58);  // 0.75 pt inset at scale 4
    EXPECT_TRUE(square.contains(ink.bounds)) << ink.bounds.x() << "," << ink.bounds.y() << " "
                                             << ink.bounds.width() << "x" << ink.bounds.height();
    // Containment alone would pass for a tiny speck, so the ink must also be wider than 40 of the
    // square's 58 pixels.
    EXPECT_GT(ink.bounds.width(), 40);
}

TEST(ActionIcon, OutlinesSnapAtTheDeviceScale) {
    // The lid of delete is horizontal: at each scale its stroke lies on whole device pixels.
    const auto image = ActionIcons::image(ActionIcon::deleteItem, std::nullopt, 1);
    ASSERT_TRUE(image);
    for (double scale : {1.0, 2.0}) {
        const QImage picture = image->render(scale);
        int solidRows = 0;
        for (int y = 0; y < picture.height(); ++y) {
            int solid = 0;
            for (int x = 0; x < picture.width(); ++x) solid += pixel(picture, x, y).alpha() == 255 ? 1 : 0;
            // A row counts once 8 points of it are fully opaque: 8 pixels at scale 1, 16 at scale
            // 2. That keeps out rows crossed only by narrow strokes. A line lying half across a
            // pixel boundary would fill no row at scale 1, and one instead of two at scale 2.
            if (solid >= int(8 * scale)) ++solidRows;
        }
        // A one-point line covers exactly `scale` rows fully rather than smearing over more.
        EXPECT_EQ(solidRows, int(scale)) << "scale " << scale;
    }
}

TEST(ItemMenuIcon, SymbolImagesAreSixteenPoints) {
    const auto plain = ItemMenuIcon::image(QStringLiteral("pencil"), std::nullopt);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->size(), QSizeF(16, 16));
    EXPECT_TRUE(plain->isTemplate());
    const auto blue = ItemMenuIcon::image(QStringLiteral("checkmark"), QColor(0, 122, 255));
    ASSERT_TRUE(blue);
    EXPECT_FALSE(blue->isTemplate());
    // An unknown name gives an empty result rather than a blank image, so a caller can tell the
    // two apart.
    EXPECT_FALSE(ItemMenuIcon::image(QStringLiteral("no.such.symbol"), std::nullopt));
}

TEST(SystemSymbols, FilledSymbolsAreSolidAndOutlinedOnesAreNot) {
    auto coverage = [](const QString& name) {
        const auto image = SystemSymbols::image(name, 20, SymbolWeight::regular);
        EXPECT_TRUE(image) << name.toStdString();
        const QImage picture = image->render(2);
        const Ink ink = inkOf(picture, 128);
        // Share of the ink's bounding box that is covered.
        return double(ink.pixels) / double(ink.bounds.width() * ink.bounds.height());
    };
    // A solid square nearly fills its bounding box, while a triangle covers only half of its own,
    // so the limit for play sits just below 0.5.
    EXPECT_GT(coverage(QStringLiteral("stop.fill")), 0.9);
    EXPECT_GT(coverage(QStringLiteral("play.fill")), 0.45);
    EXPECT_LT(coverage(QStringLiteral("stop.circle")), 0.6);
    EXPECT_LT(coverage(QStringLiteral("bell")), 0.5);
    // A filled symbol's centre is ink; an outlined one's is not.
    const QImage stop = SystemSymbols::image(QStringLiteral("stop.fill"), 20, SymbolWeight::regular)->render(1);
    EXPECT_EQ(pixel(stop, 12, 12).alpha(), 255);
    const QImage circle = SystemSymbols::image(QStringLiteral("play.circle"), 20, SymbolWeight::regular)->render(1);
    EXPECT_EQ(pixel(circle, 3, 12).alpha(), 0);
}

TEST(SystemSymbols, TheNamedSymbolsExist) {
    for (const char* name : {"pencil", "play.fill", "pause.fill", "stop.fill", "xmark", "checkmark", "bell",
                             "chevron.left", "chevron.right", "chevron.down", "plus", "arrow.up", "arrow.down",
                             "arrow.up.arrow.down", "exclamationmark.triangle", "globe", "folder", "stop.circle",
                             "play.circle"})
        EXPECT_TRUE(SystemSymbols::glyph(QString::fromLatin1(name))) << name;
    // Both widths are taken at size 13, so the weight alone makes the difference.
    EXPECT_GT(SystemSymbols::strokeWidth(13, SymbolWeight::medium), SystemSymbols::strokeWidth(13, SymbolWeight::regular));
}
