/*
 * Computes a resize as a function of time: begin() fixes the endpoints and height curve, and the
 * other methods turn a timestamp into progress, height speed or a frame, changing nothing.
 */
#include "shell/panel/PanelFrameMotion.h"

#include "shell/panel/PanelPixels.h"

namespace quillon {

namespace {

double clampedUnit(double value) {
    // The negated test also catches NaN, which would pass through a plain value <= 0 check.
    if (!(value > 0)) return 0;  // negative or not a number
    return value > 1 ? 1 : value;
}

}  // namespace

PanelFrameMotion PanelFrameMotion::begin(const QRectF& current, const QRectF& destination, double duration, double now,
                                         double carriedVelocity) {
    PanelFrameMotion motion;
    motion.source = current;
    motion.destination = destination;
    motion.start = now;
    motion.duration = duration;
    motion.heightCurve = PanelResizeCurve::starting(current.height(), destination.height(), duration, carriedVelocity);
    return motion;
}

double PanelFrameMotion::progressAt(double timestamp) const {
    if (!(duration > 0)) return 1;
    return clampedUnit((timestamp - start) / duration);
}

double PanelFrameMotion::carriedVelocity(double now) const {
    // A default or zero-length motion has no speed to hand on, and this also avoids dividing by
    // zero.
    if (!(heightCurve.duration > 0) || !(duration > 0)) return 0;
    return heightCurve.velocityAt(clampedUnit((now - start) / duration));
}

QRectF PanelFrameMotion::frameAt(double timestamp, double scale) const {
    const double p = progressAt(timestamp);
    // Returned unrounded, so a destination that is off the pixel grid is still reached exactly.
    if (p >= 1) return destination;
    // Smoothstep starts and ends at zero speed: p = 0.25 gives 0.0625 * 2.5 = 0.15625, so a left
    // edge going from 100 to 200 is at 115.625, which rounds to 115.5 at scale 2.
    const double e = p * p * (3 - 2 * p);
    const double left = roundToDevicePixel(source.left() + (destination.left() - source.left()) * e, scale);
    const double top = roundToDevicePixel(source.top() + (destination.top() - source.top()) * e, scale);
    const double width = roundToDevicePixel(source.width() + (destination.width() - source.width()) * e, scale);
    const double height = roundToDevicePixel(heightCurve.heightAt(p), scale);
    return {left, top, width, height};
}

}  // namespace quillon
