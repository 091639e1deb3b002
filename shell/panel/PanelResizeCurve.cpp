/*
 * Evaluates the height and speed of a resize, and builds a curve that takes over a running one's
 * speed.
 */
#include "shell/panel/PanelResizeCurve.h"

#include <algorithm>
#include <cmath>

namespace quillon {

double PanelResizeCurve::heightAt(double p) const {
    const double q = 1 - p;
    return source + (destination - source) * p * p * (3 - 2 * p) + duration * initialVelocity * p * q * q;
}

double PanelResizeCurve::velocityAt(double t) const {
    if (!(duration > 0)) return 0;
    // The slope per unit of progress, divided by the duration. It gives initialVelocity at t = 0
    // and zero at t = 1.
    return initialVelocity * (3 * t * t - 4 * t + 1) + 6 * (destination - source) * t * (1 - t) / duration;
}

PanelResizeCurve PanelResizeCurve::starting(double h0, double h1, double duration, double carriedVelocity) {
    const double d = h1 - h0;
    const double direction = d >= 0 ? 1.0 : -1.0;
    const double along = direction * carriedVelocity;
    const double carried = along > 0 ? along : 0.0;  // a NaN speed carries nothing
    // From 200 to 300 in 0.5 s the cap is 600, so a carried 800 becomes 600.
    const double cap = duration > 0 ? 3 * std::fabs(d) / duration : 0.0;
    return {h0, h1, duration, direction * std::min(cap, carried)};
}

}  // namespace quillon
