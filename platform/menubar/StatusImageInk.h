#pragma once
// Where a menu-bar picture's ink is: the horizontal extent of its visible pixels at
// full height, measured on a redraw at 2 pixels per point (a pixel of alpha 64 or
// more counts), so every item is spaced by the same rule whatever its resolution.
#include <QImage>
#include <QRectF>
#include <optional>

namespace quillon::StatusImageInk {

inline constexpr int kAlphaThreshold = 64;     // of 255
inline constexpr double kMeasuringScale = 2;   // pixels per point

// In points; none for an empty image or one without ink.
std::optional<QRectF> bounds(const QImage& image);

}  // namespace quillon::StatusImageInk
