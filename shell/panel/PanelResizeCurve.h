#pragma once
// The height of a live panel resize over time: a cubic Hermite curve from `source`
// to `destination` that starts at `initialVelocity` (points per second) and ends at
// rest. A re-targeted resize starts its new curve at the speed the old one had, so
// the bottom edge never jerks; the carried speed is capped so the height cannot
// overshoot its destination.
namespace quillon {

struct PanelResizeCurve {
    double source = 0;
    double destination = 0;
    double duration = 1.0;
    double initialVelocity = 0;

    // Height at progress p in [0, 1]: h0 + (h1 − h0)·p²(3 − 2p) + T·u·p(1 − p)².
    double heightAt(double p) const;
    // Rate of change (points per second) at progress t in [0, 1].
    double velocityAt(double t) const;

    // The curve of a resize from h0 to h1 over `duration` that inherits `carriedVelocity`:
    // only speed pointing the new way is kept, and never more than 3·|h1 − h0| / duration.
    static PanelResizeCurve starting(double h0, double h1, double duration, double carriedVelocity);

    bool operator==(const PanelResizeCurve&) const = default;
};

}  // namespace quillon
