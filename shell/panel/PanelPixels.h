#pragma once
// Landing panel geometry on device pixels: positions round to the nearest pixel
// (halves away from zero), sizes round down. `scale` is the screen's device pixel
// ratio; a scale that is not a positive number counts as 1.
namespace quillon {

double validPixelScale(double scale);
double roundToDevicePixel(double value, double scale);
double floorToDevicePixel(double value, double scale);

}  // namespace quillon
