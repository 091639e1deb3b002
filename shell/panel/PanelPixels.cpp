/*
 * Snaps by scaling to device pixels, rounding and scaling back: at scale 2, 10.3 becomes 20.6
 * pixels, giving 10.5 when rounded and 10 when floored.
 */
#include "shell/panel/PanelPixels.h"

#include <cmath>

namespace quillon {

double validPixelScale(double scale) {
    return (std::isfinite(scale) && scale > 0) ? scale : 1.0;
}

double roundToDevicePixel(double value, double scale) {
    const double s = validPixelScale(scale);
    return std::round(value * s) / s;  // std::round takes halves away from zero
}

double floorToDevicePixel(double value, double scale) {
    const double s = validPixelScale(scale);
    return std::floor(value * s) / s;
}

}  // namespace quillon
