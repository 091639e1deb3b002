/*
 * Turns a moment into offsets and opacities for two texts: the elapsed time becomes a clamped
 * linear share, the curve eases it, and the sample maps the result to movement or to a cross-fade.
 * Nothing changes after construction, so moments may be asked for in any order.
 */
#include "mottos/menubar/MottoVerticalSlide.h"

#include <QPointF>
#include <algorithm>

namespace quillon {

MottoVerticalSlide::MottoVerticalSlide(double height, bool reduceMotion, double startedAt)
    : height_(height), reduceMotion_(reduceMotion), startedAt_(startedAt), curve_(curve()) {}

QEasingCurve MottoVerticalSlide::curve() {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    // The curve starts at (0, 0) by itself; the third point is where the segment ends.
    curve.addCubicBezierSegment(QPointF(0.4, 0), QPointF(0.2, 1), QPointF(1, 1));
    return curve;
}

double MottoVerticalSlide::progress(double now) const {
    const double linear = std::clamp((now - startedAt_) / duration(), 0.0, 1.0);
    if (linear <= 0) return 0;
    if (linear >= 1) return 1;
    return curve_.valueForProgress(linear);
}

MottoSlideSample MottoVerticalSlide::sample(double now) const {
    if (isFinished(now)) return MottoSlideSample{};
    const double eased = progress(now);
    MottoSlideSample sample;
    if (reduceMotion_) {
        sample.incomingOpacity = eased;
        sample.outgoingOpacity = 1 - eased;
    } else {
        // With a height of 20 and an eased value of 0.25 the new text is 15 below its place and
        // the old one 5 above, so they stay one height apart.
        sample.incomingOffset = height_ * (1 - eased);
        sample.outgoingOffset = -height_ * eased;
        // The old text keeps full opacity while it slides; it vanishes when the change ends.
        sample.outgoingOpacity = 1;
    }
    return sample;
}

}  // namespace quillon
