#pragma once
// The blank bitmap every picture of the menu-bar alert is drawn into: premultiplied
// ARGB in sRGB, transparent, `points` in size at `scale` pixels per point (device
// sizes rounded up). Null when the size or scale is not positive or the bitmap would
// pass the raster engine's limit of 32767 pixels a side.
#include <QImage>
#include <QSizeF>

namespace quillon {

QImage alertBitmap(const QSizeF& points, double scale);

}  // namespace quillon
