#pragma once
// One live frame animation of a panel window (or its latest re-targeting): where it
// started, where it ends, when it began and the height curve. Pure: the animator
// asks it for the frame of each display frame.
//
// Frames are Qt's y-down logical screen rectangles. What moves is the left edge, the
// top edge, the width (smoothstep) and the height (the resize curve); the bottom edge
// follows from top and height, so a panel whose top edge is the same at both ends
// keeps it still while it grows or shrinks downwards. Every value lands on a device
// pixel, except the last frame, which is the destination exactly.
#include <QRectF>

#include "shell/panel/PanelResizeCurve.h"

namespace quillon {

struct PanelFrameMotion {
    QRectF source;
    QRectF destination;
    double start = 0;      // seconds on the frame clock
    double duration = 0.34;
    PanelResizeCurve heightCurve;

    static PanelFrameMotion begin(const QRectF& current, const QRectF& destination, double duration, double now,
                                  double carriedVelocity);

    // Progress at a frame's target timestamp, in [0, 1] (a duration of 0 or less is done).
    double progressAt(double timestamp) const;
    // How fast the height is changing at `now`: what a re-targeting carries over.
    double carriedVelocity(double now) const;
    // The window frame to show at a frame's target timestamp on a screen of `scale`.
    QRectF frameAt(double timestamp, double scale) const;
};

}  // namespace quillon
