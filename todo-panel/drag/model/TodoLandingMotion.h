#pragma once
// The floating copy's glide into its slot as time passes, and the fading of the
// drag feedback with it: an ease-out of 0.24 s, or under reduced motion a jump to the
// slot with only the feedback fading, linearly, over 0.14 s. Pure.
#include <QRectF>

namespace quillon {

struct TodoLandingMotion {
    QRectF from;
    QRectF to;
    double startTime = 0;  // seconds on the clock that drives the animation
    bool reduceMotion = false;

    double duration() const;
    // Progress 0 … 1 along the timing curve at `time`.
    double progress(double time) const;
    QRectF frameAt(double time) const;
    double feedbackOpacityAt(double time) const;
    bool isFinished(double time) const { return time >= startTime + duration(); }
};

}  // namespace quillon
