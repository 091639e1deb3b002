#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "platform/foundation/Uuid.h"
#include "quick-launch/icons/QuickLaunchGlyph.h"
#include "quick-launch/icons/QuickLaunchIcons.h"

namespace quillon::test {
namespace {

// The painted columns and rows of an image drawn at 1 px per point.
QRect inkBounds(const QImage& image) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 64) bounds |= QRect(x, y, 1, 1);
    return bounds;
}

TEST(QuickLaunchGlyph, StrokeWidthsFollowTheSize) {
    EXPECT_NEAR(QuickLaunchGlyph::strokeUnits(18), 24.0 * 2 / 18, 1e-9);  // 2.1 pt rounds to 2 pt
    EXPECT_NEAR(QuickLaunchGlyph::strokeUnits(16), 3, 1e-9);
    EXPECT_EQ(QuickLaunchGlyph::strokeUnits(18.5), 2);
    EXPECT_EQ(QuickLaunchGlyph::strokeUnits(32), 2);
}

TEST(QuickLaunchGlyph, PathsAreTheTabulatedOutlines) {
    const GlyphPath folder = QuickLaunchGlyph::path(QStringLiteral("folder"));
    ASSERT_EQ(folder.elements().size(), 14u);
    EXPECT_EQ(folder.elements().front().points.front(), QPointF(20, 20));
    EXPECT_EQ(folder.elements().back().type, PathElement::Type::close);
    const GlyphPath file = QuickLaunchGlyph::path(QStringLiteral("file"));
    ASSERT_EQ(file.elements().size(), 16u);
    EXPECT_EQ(file.elements()[12].points.front(), QPointF(14, 2));  // the open fold line
    EXPECT_EQ(QuickLaunchGlyph::path(QStringLiteral("globe")).boundingBox(), QRectF(2, 2, 20, 20));
    EXPECT_TRUE(QuickLaunchGlyph::path(QStringLiteral("star")).isEmpty());
}

TEST(QuickLaunchGlyph, ImagesDrawTheirOutlineAndReportFailureWithoutAPainter) {
    const VectorImage globe = QuickLaunchGlyph::image(QStringLiteral("globe"), 18, true);
    EXPECT_TRUE(globe.isTemplate());
    EXPECT_EQ(globe.size(), QSizeF(18, 18));
    const QImage drawn = globe.render(1);
    EXPECT_EQ(inkBounds(drawn), QRect(0, 0, 18, 18));  // the 20-unit circle plus its 2-point stroke

    // An unknown name draws nothing but still succeeds; a painter that is not painting fails.
    EXPECT_FALSE(QuickLaunchGlyph::image(QStringLiteral("star"), 18, true).render(1).isNull());
    EXPECT_TRUE(inkBounds(QuickLaunchGlyph::image(QStringLiteral("star"), 18, true).render(1)).isEmpty());
    QPainter idle;
    EXPECT_FALSE(globe.draw(idle, QRectF(0, 0, 18, 18)));

    // A non-square rectangle stretches the grid in each direction on its own.
    QImage wide(48, 24, QImage::Format_ARGB32_Premultiplied);
    wide.fill(Qt::transparent);
    QPainter painter(&wide);
    EXPECT_TRUE(QuickLaunchGlyph::image(QStringLiteral("folder"), 24, false, Qt::red).draw(painter, QRectF(0, 0, 48, 24)));
    painter.end();
    const QRect bounds = inkBounds(wide);
    EXPECT_NEAR(bounds.left(), 3, 1);
    EXPECT_NEAR(bounds.right(), 44, 1);
    EXPECT_GT(qRed(wide.pixel(24, 20)), 200);  // the body's bottom edge, in the given ink
}

// Opaque pixels along a column (vertical) or a row, between two positions.
int run(const QImage& image, bool vertical, int at, int from, int to) {
    int count = 0;
    for (int i = from; i <= to; ++i) count += qAlpha(vertical ? image.pixel(at, i) : image.pixel(i, at)) > 128 ? 1 : 0;
    return count;
}

TEST(QuickLaunchGlyph, SmallGlobeDrawsItsCircleThickerThanItsLines) {
    // Both images are 72 px, 3 px per grid unit: the equator crosses column 20 (grid x 6.7)
    // alone, and row 24 (grid y 8) meets only the circle left of grid x 5.
    const QImage small = QuickLaunchGlyph::image(QStringLiteral("globe"), 18, true).render(4);
    EXPECT_LT(run(small, true, 20, 30, 42) + 1, run(small, false, 24, 0, 15));
    const QImage large = QuickLaunchGlyph::image(QStringLiteral("globe"), 32, true).render(72.0 / 32);
    EXPECT_NEAR(run(large, true, 20, 30, 42), run(large, false, 24, 0, 15), 1);
}

QuickLaunchItem shortcut(QuickLaunchKind kind, const QString& url) {
    return {makeUuid(), QStringLiteral("x"), kind, url, std::nullopt, std::nullopt};
}

TEST(QuickLaunchIconsPictures, FittedScalesUpAndKeepsTheAspect) {
    QImage tiny(16, 16, QImage::Format_ARGB32);
    tiny.fill(Qt::red);
    EXPECT_EQ(inkBounds(QuickLaunchIcons::fitted(tiny, 40, 4).render(1)), QRect(4, 4, 32, 32));
    QImage wide(64, 32, QImage::Format_ARGB32);
    wide.fill(Qt::red);
    EXPECT_EQ(inkBounds(QuickLaunchIcons::fitted(wide, 40, 4).render(1)), QRect(4, 12, 32, 16));
}

TEST(QuickLaunchIconsPictures, MenuPicturesAreTemplatesExceptRealIcons) {
    QuickLaunchIcons icons(QStringLiteral("/nonexistent-icon-folder"), [](const QString&, QuickLaunchIcons::FetchDone) {});
    icons.setLocalIcon([](const QuickLaunchItem&) {
        QPixmap pixmap(32, 32);
        pixmap.fill(Qt::green);
        return QIcon(pixmap);
    });
    const auto file = shortcut(QuickLaunchKind::file, QStringLiteral("file:///tmp/a.txt"));
    const auto folder = shortcut(QuickLaunchKind::folder, QStringLiteral("file:///tmp"));
    const auto app = shortcut(QuickLaunchKind::app, QStringLiteral("file:///usr/share/applications/x.desktop"));
    const auto web = shortcut(QuickLaunchKind::web, QStringLiteral("https://example.com/"));
    EXPECT_TRUE(icons.menuImage(file).isTemplate());
    EXPECT_TRUE(icons.menuImage(folder).isTemplate());
    EXPECT_TRUE(icons.menuImage(web).isTemplate());  // no site icon yet: the globe
    EXPECT_FALSE(icons.menuImage(app).isTemplate());
    EXPECT_EQ(icons.menuImage(app).size(), QSizeF(18, 18));
    // In the panel the file shows its real icon, in colour.
    const QImage tile = icons.image(file).render(1);
    EXPECT_FALSE(icons.image(file).isTemplate());
    EXPECT_EQ(tile.pixelColor(20, 20), QColor(Qt::green));
    // A web tile without a site icon shows the globe at 32 points inside its 40-point square.
    // 20 of 24 units at 32 points, plus a 2-unit stroke: about 29 points.
    EXPECT_NEAR(inkBounds(icons.image(web).render(1)).width(), 29, 1);
}

}  // namespace
}  // namespace quillon::test
