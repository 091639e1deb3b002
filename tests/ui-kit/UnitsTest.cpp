/*
 * Checks that a fractional pixel size survives conversion to points: at 96 dots per inch, 12.5
 * pixels are 9.375 points.
 */
#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

#include "ui-kit/style/Units.h"

using namespace quillon;

TEST(Units, FontPixelSizeMatchesDeviceIndependentPixels) {
    const QFont font = fontOfPixelSize(12.5);
    EXPECT_NEAR(QFontInfo(font).pixelSize(), 12.5, 0.6);
    EXPECT_NEAR(font.pointSizeF() * QGuiApplication::primaryScreen()->logicalDotsPerInchY() / 72.0, 12.5, 1e-9);
}
