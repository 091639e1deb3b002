/*
 * Tests how a status item's image and title are placed in a cell and drawn. layoutStatusCell turns
 * content and bounds into rectangles, and renderStatusCell paints the same arrangement into a
 * picture, so the drawing test can ask the layout where to look for ink. A small StatusButton
 * subclass then checks that the button's fitting size follows its content.
 */
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QPainter>

#include "platform/menubar/StatusButton.h"
#include "platform/menubar/StatusCellLayout.h"

namespace quillon {
namespace {

// The size is in device pixels: 20 pixels at a ratio of 2 make an image of 10 x 10 points.
QImage blackSquare(int pixels, double ratio) {
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    image.setDevicePixelRatio(ratio);
    return image;
}

// An empty image size stands for a cell without an image.
StatusCellContent content(QSizeF image, const QString& title, ImagePosition position) {
    StatusCellContent cell;
    cell.imageSize = image;
    cell.title = StatusItemTitle(title);
    cell.font = StatusButton::defaultFont();
    cell.position = position;
    return cell;
}

TEST(StatusCellLayout, ImageAndTitleSitSideBySideWithFixedPaddingAndSpacing) {
    const StatusCellContent cell = content(QSizeF(18, 18), QStringLiteral("  Hello"), ImagePosition::imageLeading);
    const double titleWidth = QFontMetricsF(cell.font).horizontalAdvance(QStringLiteral("  Hello"));
    const StatusCellLayout layout = layoutStatusCell(cell, QRectF(0, 0, 200, 22));

    // Padding 3, image 18, gap 2, title, padding 3. The title therefore starts at 3 + 18 + 2 = 23,
    // and the image sits (22 - 18) / 2 = 2 from the top.
    EXPECT_DOUBLE_EQ(layout.cellSize.width(), 3 + 18 + 2 + titleWidth + 3);
    EXPECT_EQ(layout.imageRect, QRectF(3, 2, 18, 18));
    EXPECT_DOUBLE_EQ(layout.titleRect.left(), 23);
    EXPECT_DOUBLE_EQ(layout.titleRect.width(), titleWidth);
    // One line of the font, centred in the bounds.
    EXPECT_NEAR(layout.titleRect.center().y(), 11, 0.5);
}

TEST(StatusCellLayout, ImageOnlyHidesTheTitleUnlessThereIsNoImage) {
    const StatusCellLayout withImage =
        layoutStatusCell(content(QSizeF(16, 16), QStringLiteral("  x"), ImagePosition::imageOnly), QRectF(0, 0, 40, 24));
    EXPECT_TRUE(withImage.titleRect.isEmpty());
    // Just the image and 3 of padding on either side; the gap of 2 goes with the title.
    EXPECT_DOUBLE_EQ(withImage.cellSize.width(), 16 + 6);

    const StatusCellLayout titleOnly =
        layoutStatusCell(content(QSizeF(), QStringLiteral("  x"), ImagePosition::imageOnly), QRectF(0, 0, 40, 24));
    EXPECT_TRUE(titleOnly.imageRect.isEmpty());
    EXPECT_FALSE(titleOnly.titleRect.isEmpty());
    // Without an image the title starts right after the padding, with no gap before it.
    EXPECT_DOUBLE_EQ(titleOnly.titleRect.left(), 3);
}

TEST(StatusCellLayout, KernBaselineOffsetAndCentringMoveTheTitle) {
    StatusCellContent cell = content(QSizeF(), QStringLiteral("  abc"), ImagePosition::imageLeading);
    const StatusCellLayout plain = layoutStatusCell(cell, QRectF(0, 0, 100, 22));
    cell.title.firstCharacterKern = 1.5;
    cell.title.baselineOffset = 2;
    const StatusCellLayout shifted = layoutStatusCell(cell, QRectF(0, 0, 100, 22));
    EXPECT_DOUBLE_EQ(shifted.titleRect.width(), plain.titleRect.width() + 1.5);
    // A positive offset raises the title, and since y grows downwards its top gets smaller.
    EXPECT_DOUBLE_EQ(shifted.titleRect.top(), plain.titleRect.top() - 2);

    const StatusCellLayout centred = layoutStatusCell(cell, QRectF(10, 0, 100, 22), CellAlignment::centered);
    // The bounds start at 10 and are 100 wide, so their centre is at 10 + 50 = 60.
    EXPECT_NEAR(centred.titleRect.center().x(), 60, 1e-9);
}

TEST(StatusCellLayout, RenderedCellHasInkOnlyWhereImageAndTitleAre) {
    StatusImage image{blackSquare(20, 2), true};  // 10 x 10 logical
    StatusCellContent cell = content(image.size(), QStringLiteral("  W"), ImagePosition::imageLeading);
    const QImage picture = renderStatusCell(cell, image, QSizeF(60, 22), 2);
    // 60 x 22 points at a ratio of 2.
    ASSERT_EQ(picture.size(), QSize(120, 44));
    EXPECT_DOUBLE_EQ(picture.devicePixelRatio(), 2);

    const StatusCellLayout layout = layoutStatusCell(cell, QRectF(0, 0, 60, 22));
    // Layout rectangles are in points and the picture is read in pixels, hence the factor of 2
    // here and below.
    const QPoint imagePixel = (layout.imageRect.center() * 2).toPoint();
    EXPECT_EQ(QColor::fromRgba(picture.pixel(imagePixel)), QColor(0, 0, 0));
    EXPECT_EQ(qAlpha(picture.pixel(1, 1)), 0);  // padding stays clear

    bool titleInk = false;
    const QRect titlePixels((layout.titleRect.topLeft() * 2).toPoint(), (layout.titleRect.bottomRight() * 2).toPoint());
    for (int y = titlePixels.top(); y < titlePixels.bottom() && !titleInk; ++y) {
        // The title may reach past the right edge of the picture, so the scan stops at its width;
        // pixel() needs coordinates inside the image.
        for (int x = titlePixels.left(); x < std::min(titlePixels.right(), picture.width()); ++x) {
            // The threshold passes over the faint edges of smoothed glyphs.
            if (qAlpha(picture.pixel(x, y)) > 128) titleInk = true;
        }
    }
    EXPECT_TRUE(titleInk);
}

TEST(StatusButton, FittingWidthFollowsContentAndWritesOnlyChanges) {
    // The smallest concrete button: it has no geometry and no window, and counts how often the
    // base class announces a changed title.
    class Probe final : public StatusButton {
    public:
        Probe() : StatusButton(24) {}
        QRectF bounds() const override { return {}; }
        std::optional<QRectF> convertToScreen(const QRectF&) const override { return std::nullopt; }
        std::optional<StatusItemWindow> window() const override { return std::nullopt; }
        int titleChanges = 0;

    protected:
        void changed(Aspect aspect) override { titleChanges += aspect == Aspect::title ? 1 : 0; }
    } button;

    const double empty = button.fittingSize().width();
    // An empty button still has its padding, 3 + 3.
    EXPECT_DOUBLE_EQ(empty, 6);
    button.setTitle(StatusItemTitle(QStringLiteral("  12:34")));
    button.setTitle(StatusItemTitle(QStringLiteral("  12:34")));
    EXPECT_EQ(button.titleChanges, 1);
    EXPECT_GT(button.fittingSize().width(), empty);
    EXPECT_DOUBLE_EQ(button.fittingSize().height(), 24);
}

TEST(StatusCellLayout, TheRenderedCountGrowsByEachPictureDrawn) {
    // This local hides the helper function content() for the rest of the test.
    StatusCellContent content;
    content.title = StatusItemTitle(QStringLiteral("  Write"));
    // Earlier tests in the same process may have drawn cells, so the test compares with the count
    // found here and not with zero.
    const std::uint64_t before = renderedStatusCellCount();
    EXPECT_FALSE(renderStatusCell(content, StatusImage{}, QSizeF(40, 22), 2).isNull());
    EXPECT_FALSE(renderStatusCell(content, StatusImage{}, QSizeF(40, 22), 1).isNull());
    EXPECT_EQ(renderedStatusCellCount(), before + 2);
    EXPECT_TRUE(renderStatusCell(content, StatusImage{}, QSizeF(0, 22), 2).isNull()) << "nothing to draw";
    // A null picture is not counted as drawn.
    EXPECT_EQ(renderedStatusCellCount(), before + 2);
}

}  // namespace
}  // namespace quillon
