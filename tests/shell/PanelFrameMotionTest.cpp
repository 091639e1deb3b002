// The live resize's height curve and frames, with the animator's own numbers:
// 0.34 s, smoothstep edges, Hermite height, carried speed capped at 3·|Δh| / duration.
#include <cmath>
#include <gtest/gtest.h>

#include "shell/panel/PanelFrameMotion.h"

using namespace quillon;

namespace {

const QRectF kSmall(100, 40, 404, 200);
const QRectF kLarge(100, 40, 404, 400);

double maximumHeight(const PanelResizeCurve& curve) {
    double highest = curve.heightAt(0);
    for (int i = 1; i <= 1000; ++i) highest = std::max(highest, curve.heightAt(i / 1000.0));
    return highest;
}

}  // namespace

TEST(PanelResizeCurve, StartsAtItsVelocityAndEndsAtRest) {
    const PanelResizeCurve curve{200, 400, 0.34, 500};
    EXPECT_DOUBLE_EQ(curve.heightAt(0), 200);
    EXPECT_DOUBLE_EQ(curve.heightAt(1), 400);
    EXPECT_DOUBLE_EQ(curve.velocityAt(0), 500);
    EXPECT_DOUBLE_EQ(curve.velocityAt(1), 0);
    // The velocity formula is the height's rate of change per second.
    for (double t : {0.1, 0.35, 0.5, 0.8}) {
        const double h = 1e-6;
        const double numeric = (curve.heightAt(t + h) - curve.heightAt(t - h)) / (2 * h) / curve.duration;
        EXPECT_NEAR(curve.velocityAt(t), numeric, 1e-3) << t;
    }
}

TEST(PanelResizeCurve, CarriedSpeedOnlyCountsTowardsTheNewTargetAndIsCapped) {
    struct Case {
        double from, to, carried, expected;
    };
    const Case cases[] = {
        {300, 250, 882.35, 0},              // growing, now asked to shrink: starts at rest
        {300, 500, 882.35, 882.35},         // still growing: keeps its speed
        {300, 310, 882.35, 3 * 10 / 0.34},  // a small step: capped
        {300, 200, -400, -400},             // shrinking further keeps its speed, signed
        {300, 300, 100, 0},                 // no change: no speed
        {300, 500, std::nan(""), 0},
    };
    for (const Case& c : cases) {
        const PanelResizeCurve curve = PanelResizeCurve::starting(c.from, c.to, 0.34, c.carried);
        EXPECT_NEAR(curve.initialVelocity, c.expected, 1e-6) << c.from << "→" << c.to;
    }
}

TEST(PanelResizeCurve, CapKeepsTheHeightFromOvershooting) {
    // The fastest start the cap allows, for growth and for shrinking.
    const PanelResizeCurve growing = PanelResizeCurve::starting(300, 310, 0.34, 1e6);
    EXPECT_LE(maximumHeight(growing), 310 + 1e-9);
    const PanelResizeCurve shrinking = PanelResizeCurve::starting(300, 290, 0.34, -1e6);
    double lowest = 300;
    for (int i = 0; i <= 1000; ++i) lowest = std::min(lowest, shrinking.heightAt(i / 1000.0));
    EXPECT_GE(lowest, 290 - 1e-9);
}

TEST(PanelFrameMotion, RetargetingHalfwayCarriesTheCurrentSpeed) {
    const PanelFrameMotion growth = PanelFrameMotion::begin(kSmall, kLarge, 0.34, 10.0, 0);
    const double halfway = 10.0 + 0.17;
    const double speed = growth.carriedVelocity(halfway);
    EXPECT_NEAR(speed, 6 * 200 * 0.25 / 0.34, 1e-9);  // the smoothstep's peak rate

    const QRectF now = growth.frameAt(halfway, 1);
    EXPECT_EQ(now.height(), 300);
    const PanelFrameMotion smaller = PanelFrameMotion::begin(now, QRectF(100, 40, 404, 250), 0.34, halfway, speed);
    EXPECT_EQ(smaller.heightCurve.initialVelocity, 0);
    const PanelFrameMotion larger = PanelFrameMotion::begin(now, QRectF(100, 40, 404, 600), 0.34, halfway, speed);
    EXPECT_NEAR(larger.heightCurve.initialVelocity, speed, 1e-9);
}

TEST(PanelFrameMotion, TopEdgeStaysStillAndTheLastFrameIsExact) {
    const QRectF destination(100, 40, 404, 400.3);  // not on a device pixel
    const PanelFrameMotion motion = PanelFrameMotion::begin(kSmall, destination, 0.34, 0, 0);
    double previous = kSmall.height();
    for (int frame = 1; frame <= 20; ++frame) {
        const QRectF f = motion.frameAt(frame / 60.0, 2);
        EXPECT_EQ(f.top(), 40) << frame;
        EXPECT_GE(f.height(), previous) << frame;
        previous = f.height();
        if (motion.progressAt(frame / 60.0) < 1) {
            EXPECT_EQ(std::fmod(f.height() * 2, 1.0), 0.0) << "half points on a 2× screen, frame " << frame;
        } else {
            EXPECT_EQ(f, destination);
        }
    }
}

TEST(PanelFrameMotion, ProgressIsClampedAndADurationOfZeroIsDone) {
    const PanelFrameMotion motion = PanelFrameMotion::begin(kSmall, kLarge, 0.34, 5.0, 0);
    EXPECT_EQ(motion.progressAt(4.0), 0);
    EXPECT_EQ(motion.progressAt(100.0), 1);
    EXPECT_EQ(motion.progressAt(std::nan("")), 0);
    EXPECT_EQ(PanelFrameMotion::begin(kSmall, kLarge, 0, 5.0, 0).frameAt(5.0, 1), kLarge);
}
