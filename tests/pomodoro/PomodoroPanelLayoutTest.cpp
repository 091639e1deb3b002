/*
 * Checks the panel's geometry as plain arithmetic, without a window or a store. The layout gets a
 * width, perhaps a height, and a function that measures the footer at a width, and stacks an upper
 * part, a duration area and the footer. Idle and running differ in the first two parts, while the
 * footer depends on the width alone. The height measurement adds the last known footer to the same
 * base heights, so the panel can be sized before it opens.
 */
#include <gtest/gtest.h>

#include "pomodoro/layout/PomodoroDurationArea.h"
#include "pomodoro/layout/PomodoroHeightMeasurement.h"
#include "pomodoro/layout/PomodoroPanelLayout.h"
#include "pomodoro/layout/PomodoroStopReminderGlyph.h"

using namespace quillon;

namespace {

// A footer as tall as a wrapped list would be: narrower means taller.
double footerAt(double width) { return 48.5 + 3000.0 / width; }

TEST(PomodoroPanelLayoutTest, TheSizeIsTheBaseHeightPlusTheMeasuredFooterUnlessAHeightIsProposed) {
    const PomodoroPanelLayout idle(true);
    const PomodoroPanelLayout running(false);
    EXPECT_EQ(idle.baseHeight(), 355);
    EXPECT_EQ(running.baseHeight(), 222);

    EXPECT_EQ(idle.sizeThatFits(300, std::nullopt, footerAt), QSizeF(300, 355 + footerAt(300)));
    EXPECT_EQ(idle.sizeThatFits(300, 0, footerAt), QSizeF(300, 355 + footerAt(300)));
    EXPECT_EQ(idle.sizeThatFits(300, -4, footerAt), QSizeF(300, 355 + footerAt(300)));
    EXPECT_EQ(idle.sizeThatFits(300, 500, footerAt), QSizeF(300, 500));
    EXPECT_EQ(running.sizeThatFits(std::nullopt, std::nullopt, footerAt), QSizeF(304, 222 + footerAt(304)))
        << "without a width the footer is measured at the panel's inner width";
}

TEST(PomodoroPanelLayoutTest, RegionsStackFromTheTopWithoutStretching) {
    // The offset of 10 and 20 shows that regions are placed from the bounds' corner. Idle, the
    // tops are 20, 20 + 197 = 217 and 217 + 158 = 375; running, they are 20, 207 and 242.
    const QRectF bounds(10, 20, 304, 900);
    const auto idle = PomodoroPanelLayout(true).place(bounds, footerAt);
    EXPECT_EQ(idle.upper, QRectF(10, 20, 304, 197));
    EXPECT_EQ(idle.durationArea, QRectF(10, 217, 304, 158));
    EXPECT_EQ(idle.footer, QRectF(10, 375, 304, footerAt(304)));
    EXPECT_LT(idle.footer.bottom(), bounds.bottom()) << "extra height stays empty below the footer";

    const auto running = PomodoroPanelLayout(false).place(bounds, footerAt);
    EXPECT_EQ(running.upper.height(), 187);
    EXPECT_EQ(running.durationArea, QRectF(10, 207, 304, 35));
    EXPECT_EQ(idle.footer.top() - running.footer.top(), 133) << "starting moves the footer up by 355 - 222";
    EXPECT_EQ(running.footer.height(), idle.footer.height());
}

TEST(PomodoroPanelLayoutTest, TheDurationAreaShowsTheChoicesWhileIdleAndTheSummaryWhileRunning) {
    const PomodoroLayerVisibility shown{1, true, true};
    const PomodoroLayerVisibility hidden{0, false, false};
    EXPECT_EQ(PomodoroDurationArea{true}.choices(), shown);
    EXPECT_EQ(PomodoroDurationArea{true}.summary(), hidden);
    EXPECT_EQ(PomodoroDurationArea{false}.choices(), hidden);
    EXPECT_EQ(PomodoroDurationArea{false}.summary(), shown);
}

TEST(PomodoroPanelLayoutTest, ThePanelOpensAtTheBaseHeightPlusTheLastFooterRoundedUp) {
    PomodoroHeightMeasurement measurement;
    EXPECT_EQ(measurement.footerHeight, 48.5);
    // Idle 355 + 48.5 = 403.5 becomes 404, and running 222 + 48.5 = 270.5 becomes 271. Rounding up
    // keeps a fraction of the footer from being cut off; 355 + 160.2 = 515.2 likewise gives 516.
    EXPECT_EQ(measurement.panelHeight(false), 404);
    EXPECT_EQ(measurement.panelHeight(true), 271);
    measurement.footerHeight = 160.2;
    EXPECT_EQ(measurement.panelHeight(false), 516);
}

TEST(PomodoroStopReminderGlyphTest, TheGapAroundTheSlashIsPointEightWider) {
    const PomodoroStopReminderGlyph glyph{1.5};
    EXPECT_DOUBLE_EQ(glyph.gapWidth(), 2.3);
}

}  // namespace
