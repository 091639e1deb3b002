/*
 * Checks the fixed geometry of the menu icons, the cleanup glyph and the cleanup spinner. The
 * helpers reduce a drawing to something measurable: a bounding box in grid units, or a count of
 * opaque pixels in a rendered image. Three units are in play: the 24-unit grid, the image's 18 or
 * 20 points, and the pixels given by the render scale. The spinner is driven by a fake clock, so
 * its steps can be worked out exactly.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "platform/foundation/FakeTime.h"
#include "system-status/icons/SystemCleanupGlyph.h"
#include "system-status/icons/SystemCleanupSpinner.h"
#include "system-status/icons/SystemStatusIcon.h"

namespace quillon {
namespace {

// Starts from a null rectangle, which a union ignores, so the result is the box around the
// transformed layers alone.
QRectF correctedBounds(SystemMetric metric) {
    QRectF bounds;
    for (const auto& layer : SystemStatusIcon::menuLayers(metric)) {
        bounds |= layer.path.transformed(SystemStatusIcon::menuOpticalTransform(metric)).boundingBox();
    }
    return bounds;
}

// Rows of opaque pixels in one pixel column.
int opaqueRunInColumn(const QImage& image, int x, int fromY, int toY) {
    // Half-covered edge pixels count from alpha 128 up, so the total comes close to the true
    // stroke width in pixels.
    int count = 0;
    for (int y = fromY; y < toY; ++y) count += qAlpha(image.pixel(x, y)) >= 128 ? 1 : 0;
    return count;
}

TEST(SystemStatusIconTest, ImagesAreTemplatesOfTheirSizeAndCarryInk) {
    for (SystemMetric metric : kAllSystemMetrics) {
        const VectorImage image = SystemStatusIcon::menuImage(metric);
        const bool small = metric == SystemMetric::storage || metric == SystemMetric::network;
        EXPECT_EQ(image.size(), QSizeF(small ? 18 : 20, small ? 18 : 20)) << caseName(metric).toStdString();
        EXPECT_TRUE(image.isTemplate());
        const QImage pixels = image.render(2);
        int ink = 0;
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x) ink += qAlpha(pixels.pixel(x, y)) > 0 ? 1 : 0;
        EXPECT_GT(ink, 40) << caseName(metric).toStdString();
    }
}

TEST(SystemStatusIconTest, OpticalCorrectionStretchesAboutTheMiddleLine) {
    const QRectF disk = correctedBounds(SystemMetric::disk);
    // Both edges lie 8.12 from 12, the middle of the 24-unit grid, so the correction does not
    // shift the icon.
    EXPECT_NEAR(disk.top(), 3.88, 1e-9);
    EXPECT_NEAR(disk.bottom(), 20.12, 1e-9);
    const QRectF network = correctedBounds(SystemMetric::network);
    EXPECT_NEAR(network.top(), 12 - 8 * 22.3 / 24, 1e-9);  // 4.567
    EXPECT_NEAR(network.bottom(), 12 + 8 * 22.3 / 24, 1e-9);
    EXPECT_NEAR(network.top(), 4.57, 0.005);
    EXPECT_EQ(correctedBounds(SystemMetric::cpu), QRectF(2.2, 4.1, 19.6, 15.8));
}

TEST(SystemStatusIconTest, StrokeWidthsArePointsOfTheImageNotGridUnits) {
    const double scale = 8;
    // A grid unit is 20 / 24 * 8 = 6.67 pixels here, which puts the probe at column 17, row 58.
    // The pin must be 1.75 * 8 = 14 pixels thick; a width scaled with the grid would give only
    // 11.7 and miss the tolerance.
    const QImage cpu = SystemStatusIcon::menuImage(SystemMetric::cpu).render(scale);
    // The upper-left pin runs at grid y 8.8 from x 2.2 to 4.1; x 2.6 is clear of the frame's stroke.
    const int x = int(2.6 * 20 / 24 * scale);
    const int y = int(8.8 * 20 / 24 * scale);
    EXPECT_NEAR(opaqueRunInColumn(cpu, x, y - 20, y + 20), 1.75 * scale, 1.5);
}

TEST(SystemStatusIconTest, LettersStayInsideTheirExtents) {
    const QRectF c = SystemStatusIcon::cpuLetter().boundingBox();
    EXPECT_NEAR(c.left(), 8.003, 1e-6);
    EXPECT_NEAR(c.right(), 16.44, 1e-6);
    EXPECT_NEAR(c.top(), 7.1, 1e-6);
    EXPECT_NEAR(c.bottom(), 16.9, 1e-6);
    const QRectF g = SystemStatusIcon::gpuLetter().boundingBox();
    EXPECT_NEAR(g.left(), 7.744, 1e-6);
    EXPECT_NEAR(g.right(), 16.36, 1e-6);
    EXPECT_NEAR(g.top(), 7.1, 1e-6);
    EXPECT_NEAR(g.bottom(), 16.9, 1e-6);
}

TEST(SystemCleanupGlyphTest, ScalesTheGridToTheRectangleSizeOnly) {
    const QRectF grid = SystemCleanupGlyph::path(QRectF(0, 0, 24, 24)).boundingBox();
    EXPECT_NEAR(grid.left(), 3, 1e-9);
    EXPECT_NEAR(grid.right(), 21, 1e-9);
    EXPECT_NEAR(grid.bottom(), 22, 1e-9);
    // The origin (100, 100) must not show up in the path: left is 3 * 12 / 24 = 1.5, not 101.5.
    const QRectF small = SystemCleanupGlyph::path(QRectF(100, 100, 12, 12)).boundingBox();
    EXPECT_NEAR(small.left(), 1.5, 1e-9);
    EXPECT_NEAR(small.bottom(), 11, 1e-9);
}

TEST(SystemCleanupSpinnerTest, OpacitiesFollowTheStep) {
    // The spoke at the step's index is the faintest, 0.18, and each following one gains 0.08,
    // wrapping after index 9. At step 3, index 0 is seven spokes on: 0.18 + 7 * 0.08 = 0.74.
    const auto at3 = SystemCleanupSpinner::spokeOpacities(3);
    const std::array<double, 10> expected{0.74, 0.82, 0.90, 0.18, 0.26, 0.34, 0.42, 0.50, 0.58, 0.66};
    for (int i = 0; i < 10; ++i) EXPECT_NEAR(at3[i], expected[i], 1e-9) << i;
    const auto still = SystemCleanupSpinner::spokeOpacities(0);
    EXPECT_NEAR(still[0], 0.18, 1e-9);
    EXPECT_NEAR(still[9], 0.90, 1e-9);
}

TEST(SystemCleanupSpinnerTest, AdvancesOneSpokeEveryPeriodUnlessMotionIsReduced) {
    // The start lies in the middle of a 0.08 s period (1000.04 / 0.08 = 12500.5), so advancing by
    // one period crosses exactly one boundary and rounding cannot tip the step.
    FakeTime time{Date(1000.04)};
    SystemCleanupSpinner spinner(time, time, false);
    EXPECT_EQ(spinner.currentStep(), SystemCleanupSpinner::step(Date(1000.04), false));
    EXPECT_EQ(SystemCleanupSpinner::step(Date(0.25), false), 3);
    EXPECT_EQ(SystemCleanupSpinner::step(Date(0.81), false), 0);  // 10 periods wrap
    EXPECT_EQ(SystemCleanupSpinner::step(Date(0.25), true), 0);

    spinner.show();
    EXPECT_GE(time.activeTimerCount(), 1);
    const int before = spinner.currentStep();
    time.advance(0.08);
    EXPECT_EQ(spinner.currentStep(), (before + 1) % 10);
    // Reducing motion while the spinner is shown must both go back to step 0 and stop the timer
    // that show() started.
    spinner.setReduceMotion(true);
    EXPECT_EQ(spinner.currentStep(), 0);
    EXPECT_EQ(time.activeTimerCount(), 0);
}

}  // namespace
}  // namespace quillon
