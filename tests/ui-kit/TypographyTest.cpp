/*
 * Checks the font presets by the size Qt resolves for them, the equal width of menu-bar digits,
 * and the arithmetic that puts timer texts on a common line.
 */
#include <QFontInfo>
#include <QFontMetricsF>
#include <QWidget>
#include <gtest/gtest.h>

#include "ui-kit/style/TimerInkBottom.h"
#include "ui-kit/style/Typography.h"

using namespace quillon;

namespace {
// QFontInfo describes the font actually matched, and its pixel size is a whole number, so the
// tests allow 0.6 for rounding.
double pixels(const QFont& font) { return QFontInfo(font).pixelSize(); }
}  // namespace

TEST(Typography, SizesAndWeights) {
    EXPECT_NEAR(pixels(PanelTypography::title()), 14, 0.6);
    EXPECT_EQ(PanelTypography::title().weight(), QFont::Medium);
    EXPECT_NEAR(pixels(ModuleTitleTypography::font()), 17, 0.6);
    EXPECT_NEAR(pixels(DurationControlTypography::selectedFont()), 13, 0.6);
    EXPECT_EQ(int(DurationControlTypography::selectedFont().weight()), 650);
}

TEST(Typography, MenuBarDigitsKeepTheirWidth) {
    const QFont font = MenuBarTypography::font(13);
    EXPECT_NEAR(pixels(font), 13, 0.6);
    EXPECT_TRUE(hasTabularDigits(font));
    const QFontMetricsF metrics(font);
    // With proportional digits the narrow ones would make "11:11" shorter, and a running clock
    // would shift its neighbours.
    EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(QStringLiteral("11:11")), metrics.horizontalAdvance(QStringLiteral("08:58")));

    // Zero and negative sizes give the standard menu-bar size.
    EXPECT_EQ(MenuBarTypography::font(-3), MenuBarTypography::font(0));
    EXPECT_NEAR(pixels(MenuBarTypography::font(0)), MenuBarTypography::standardSize, 0.6);
}

TEST(TimerInkBottom, TopsPutEveryGuideOnOneLine) {
    EXPECT_TRUE(topsAligningTimerInkBottom({}).empty());
    // The lowest guide, 36, sets the line, and each top is the distance to it: 36 - 30.5 = 5.5, 36
    // - 36 = 0, 36 - 20 = 16.
    const std::vector<double> tops = topsAligningTimerInkBottom({30.5, 36, 20});
    EXPECT_EQ(tops, (std::vector<double>{5.5, 0, 16}));
    // A widget without a guide of its own lines up by its bottom edge.
    QWidget plain;
    plain.resize(40, 22);
    EXPECT_EQ(timerInkBottom(plain), 22);
}
