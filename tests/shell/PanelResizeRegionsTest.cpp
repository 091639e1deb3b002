// Finding the unchanged upper and footer bands of two pictures, row by row.
#include <QImage>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

#include "shell/panel/PanelResizeRegions.h"

using namespace quillon;

namespace {

constexpr int kWidth = 40;  // a 2-pixel margin for flatness (40 / 20)

// A picture of `rows` described top first: 'w' white, 'g' grey, 'b' blue (flat rows),
// 'x' and 'y' two different lines of "text" (rows with ink in the middle).
QImage picture(const std::string& rows, QImage::Format format = QImage::Format_ARGB32_Premultiplied) {
    QImage image(kWidth, static_cast<int>(rows.size()), format);
    for (int y = 0; y < image.height(); ++y) {
        QColor colour;
        switch (rows[static_cast<size_t>(y)]) {
        case 'g': colour = QColor(200, 200, 200); break;
        case 'b': colour = QColor(30, 60, 200); break;
        default: colour = Qt::white; break;
        }
        for (int x = 0; x < kWidth; ++x) image.setPixelColor(x, y, colour);
        if (rows[static_cast<size_t>(y)] == 'x') image.setPixelColor(20, y, Qt::black);
        if (rows[static_cast<size_t>(y)] == 'y') image.setPixelColor(25, y, Qt::red);
    }
    return image;
}

PanelResizeRegions match(const QImage& s, const QImage& t, double ignored = 0, double scale = 1) {
    return PanelResizeRegions::matching(s, QSizeF(s.width() / scale, s.height() / scale), t,
                                        QSizeF(t.width() / scale, t.height() / scale), ignored);
}

}  // namespace

TEST(PanelResizeRegions, IncomparablePicturesHaveNothingInCommon) {
    const QImage base = picture("wwwwwwwwww");
    EXPECT_EQ(match(base, base.copy(0, 0, 30, 10)), PanelResizeRegions{});                       // pixel widths
    EXPECT_EQ(match(base, base.convertToFormat(QImage::Format_RGB888)), PanelResizeRegions{});  // bits per pixel
    EXPECT_EQ(PanelResizeRegions::matching(base, QSizeF(40, 10), base, QSizeF(41, 10), 0), PanelResizeRegions{});
    EXPECT_EQ(PanelResizeRegions::matching(base, QSizeF(40, 10), base, QSizeF(40, 5), 0), PanelResizeRegions{});  // scales
    EXPECT_EQ(PanelResizeRegions::matching(base, QSizeF(40, 0), base, QSizeF(40, 0), 0), PanelResizeRegions{});
    EXPECT_EQ(match(QImage(), base), PanelResizeRegions{});
}

TEST(PanelResizeRegions, IdenticalPicturesAreAllUpperBand) {
    const QImage image = picture("wwwxxwwwbbbgg");
    EXPECT_EQ(match(image, image), (PanelResizeRegions{13, 0}));
}

TEST(PanelResizeRegions, LastRowDifferenceLeavesNoFooterUnlessIgnored) {
    const QImage before = picture("wwwwwwwwwg");
    const QImage after = picture("wwwwwwwwwb");
    EXPECT_EQ(match(before, after), (PanelResizeRegions{9, 0}));
    EXPECT_EQ(match(before, after, 1.0), (PanelResizeRegions{9, 1}));
}

TEST(PanelResizeRegions, FooterOneRowHigherIsStillFoundInFull) {
    // Header 0-9; the middle changes (and is one row shorter after); a blank row, an
    // 8-row blue footer and grey bottom rows follow.
    const std::string header = "wwwwwwwwww";
    const QImage before = picture(header + std::string(18, 'x') + "ww" + std::string(8, 'b') + "gg");
    const QImage after = picture(header + std::string(17, 'y') + "ww" + std::string(8, 'b') + "ggg");
    ASSERT_EQ(before.height(), after.height());
    const PanelResizeRegions regions = match(before, after);
    EXPECT_EQ(regions.upperHeight, 9);   // the edge may not touch the changed rows
    EXPECT_EQ(regions.lowerHeight, 11);  // a blank row, the whole footer, two grey rows
}

TEST(PanelResizeRegions, UpperEdgeMovesAboveALineOfText) {
    // Rows 10-14 are the same text in both pictures; row 15 differs.
    const QImage before = picture("wwwwwwwwwwxxxxxgwwww");
    const QImage after = picture("wwwwwwwwwwxxxxxbwwww");
    EXPECT_EQ(match(before, after).upperHeight, 9);

    // On a 2× picture the edge needs two flat rows above and below it.
    const QImage before2 = picture("wwwwwwwwwwwwwxxwggww");
    const QImage after2 = picture("wwwwwwwwwwwwwxxwbbww");
    EXPECT_EQ(match(before2, after2).upperHeight, 16);       // one flat row each side is enough at 1×
    EXPECT_EQ(match(before2, after2, 0, 2).upperHeight, 5.5);  // rows 9-12 flat: edge at row 11
}

TEST(PanelResizeRegions, PicturesWithoutBytesPerPixelHaveNoFlatRows) {
    QImage before(kWidth, 10, QImage::Format_Mono);
    before.fill(0);
    QImage after = before.copy();
    after.setPixel(3, 9, 1);
    EXPECT_EQ(match(before, after), PanelResizeRegions{});
}

TEST(PanelResizeRegions, RowPaddingIsNotCompared) {
    // 13 RGB pixels take 39 bytes; the rows are padded differently and with junk.
    const int width = 13;
    const int height = 6;
    std::vector<uchar> narrow(static_cast<size_t>(40 * height), 0xAB);
    std::vector<uchar> wide(static_cast<size_t>(48 * height), 0xCD);
    for (int y = 0; y < height; ++y) {
        for (int i = 0; i < width * 3; ++i) {
            narrow[static_cast<size_t>(y * 40 + i)] = 0x80;
            wide[static_cast<size_t>(y * 48 + i)] = 0x80;
        }
    }
    const QImage a(narrow.data(), width, height, 40, QImage::Format_RGB888);
    const QImage b(wide.data(), width, height, 48, QImage::Format_RGB888);
    EXPECT_EQ(PanelResizeRegions::matching(a, QSizeF(width, height), b, QSizeF(width, height), 0),
              (PanelResizeRegions{double(height), 0}));
}

TEST(PanelResizeRegions, IgnoredHeightOfAnyMagnitudeIsConvertedSafely) {
    // The pictures differ only in an overlay over their last three rows.
    const QImage before = picture("wwwwwwwwwwwwwggg");
    const QImage after = picture("wwwwwwwwwwwwwbbb");
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double ignored;
        double lower;
    };
    // Heights beyond every integer, infinite or not a number must not be converted
    // blindly: they skip everything there is, or nothing.
    const Case cases[] = {{1e300, 3}, {inf, 3}, {9.2233720368547758e18, 3}, {3, 3},
                          {2.9, 2},  // truncated to two rows; the third differs
                          {-1e300, 0}, {-inf, 0}, {std::nan(""), 0}};
    for (const Case& c : cases) {
        const PanelResizeRegions regions = match(before, after, c.ignored);
        EXPECT_EQ(regions.upperHeight, 13) << c.ignored;
        EXPECT_EQ(regions.lowerHeight, c.lower) << c.ignored;
    }
}
