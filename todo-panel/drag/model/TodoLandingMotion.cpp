/*
 * Computes the landing purely from the time passed in, with frame and opacity both following
 * progress(), so any moment can be sampled in any order.
 */
#include "todo-panel/drag/model/TodoLandingMotion.h"

#include <algorithm>

#include "todo-panel/drag/model/TodoDragTiming.h"
#include "todo-panel/drag/model/TodoEaseOut.h"

namespace quillon {

namespace {

double lerp(double a, double b, double p) { return a + (b - a) * p; }

}  // namespace

double TodoLandingMotion::duration() const { return todoDragTiming::landing(reduceMotion); }

double TodoLandingMotion::progress(double time) const {
    // Clamping holds the start before startTime and the end after the duration; 0.12 s into a 0.24
    // s landing is 0.5 before easing.
    const double linear = std::clamp((time - startTime) / duration(), 0.0, 1.0);
    return reduceMotion ? linear : todoEaseOut(linear);
}

QRectF TodoLandingMotion::frameAt(double time) const {
    if (reduceMotion) return to;
    const double p = progress(time);
    return QRectF(lerp(from.left(), to.left(), p), lerp(from.top(), to.top(), p), lerp(from.width(), to.width(), p),
                  lerp(from.height(), to.height(), p));
}

double TodoLandingMotion::feedbackOpacityAt(double time) const { return 1.0 - progress(time); }

}  // namespace quillon
