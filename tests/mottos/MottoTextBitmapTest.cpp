// The text bitmap of the menu-bar motto: separators fainter than the text, the line
// placed on the title's bottom inset (or centred), a text too long cut with an ellipsis.
#include <gtest/gtest.h>

#include <QFontMetricsF>

#include "mottos/menubar/MottoMenuBarText.h"
#include "mottos/menubar/MottoTextBitmap.h"
#include "tests/mottos/MottoStatusSinkFake.h"
#include "ui-kit/style/Typography.h"

namespace quillon::test {
namespace {

// The largest alpha in the device-pixel columns [from, to) of `image`.
int strongestAlpha(const QImage& image, int from, int to) {
    const QImage scan = image.convertToFormat(QImage::Format_ARGB32);
    int strongest = 0;
    for (int y = 0; y < scan.height(); ++y) {
        for (int x = std::max(0, from); x < std::min(scan.width(), to); ++x) {
            strongest = std::max(strongest, qAlpha(scan.pixel(x, y)));
        }
    }
    return strongest;
}

class MottoTextBitmapTest : public ::testing::Test {
protected:
    QFont font = MenuBarTypography::font(0);
    double width(const QString& text) const { return MottoMenuBarText::width(text, font); }
};

TEST_F(MottoTextBitmapTest, TheSeparatorIsDrawnFainterThanTheText) {
    const QString text = QStringLiteral("HH") + MottoMenuBarText::kLoopSeparator + QStringLiteral("HH");
    const QImage image = MottoTextBitmap::draw(text, QSizeF(200, 22), 2, font, std::nullopt);
    ASSERT_EQ(image.devicePixelRatio(), 2);
    ASSERT_EQ(image.size(), QSize(400, 44));
    const int dotFrom = int(width(QStringLiteral("HH  ")) * 2);
    const int dotTo = int(std::ceil(width(QStringLiteral("HH  \u00B7")) * 2));
    EXPECT_EQ(strongestAlpha(image, 0, int(width("HH") * 2)), 255);
    const int dot = strongestAlpha(image, dotFrom, dotTo);
    EXPECT_GT(dot, 60) << "the dot is there";
    EXPECT_LE(dot, int(std::ceil(MottoTextBitmap::separatorOpacity() * 255)) + 1);
}

TEST_F(MottoTextBitmapTest, TheLineSitsOnTheBottomInsetOrIsCentred) {
    const QImage centred = MottoTextBitmap::draw(QStringLiteral("Hg"), QSizeF(60, 22), 2, font, std::nullopt);
    const QImage low = MottoTextBitmap::draw(QStringLiteral("Hg"), QSizeF(60, 22), 2, font, 1.0);
    const QImage high = MottoTextBitmap::draw(QStringLiteral("Hg"), QSizeF(60, 22), 2, font, 5.0);
    const QFontMetricsF metrics(font);
    const double lineHeight = metrics.ascent() + metrics.descent();
    const int centredBottom = inkRows(centred, 0).second;
    // Centred, the line's bottom is (22 + line height) / 2 from the top.
    EXPECT_NEAR(inkRows(low, 0).second - centredBottom, (22 - 1 - (22 + lineHeight) / 2) * 2, 1.5);
    EXPECT_NEAR(inkRows(low, 0).second - inkRows(high, 0).second, 8, 1) << "4 points higher";
}

TEST_F(MottoTextBitmapTest, ATextTooLongEndsInAnEllipsisInsideTheBitmap) {
    const QString text = QStringLiteral("HHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHH");
    const double slot = 100;
    ASSERT_GT(width(text), slot);
    const QImage cut = MottoTextBitmap::draw(text, QSizeF(slot, 22), 2, font, std::nullopt);
    const QImage ellipsis = MottoTextBitmap::draw(QStringLiteral("\u2026"), QSizeF(slot, 22), 2, font, std::nullopt);
    const QString elided = QFontMetricsF(font).elidedText(text, Qt::ElideRight, slot);
    ASSERT_TRUE(elided.endsWith(QChar(0x2026)));
    // The ellipsis' dots are lower and thinner than an "H": the last columns of ink
    // are short, as in the ellipsis drawn alone.
    const double ellipsisLeft = width(elided.chopped(1));
    const auto dots = inkRows(cut, ellipsisLeft + 0.5);
    EXPECT_EQ(dots, inkRows(ellipsis, 0.5));
    EXPECT_LT(dots.second - dots.first, 8);
}

}  // namespace
}  // namespace quillon::test
