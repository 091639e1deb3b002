#pragma once
// The broom of the Quick Clean button: four sub-paths on a 24 by 24 grid, meant to be
// stroked; the caller picks the width and colour.
#include <QRectF>

#include "ui-kit/icons/GlyphPath.h"

namespace quillon::SystemCleanupGlyph {

// The broom scaled to `rect`'s size about the origin (the rectangle's origin is not added).
GlyphPath path(const QRectF& rect);

}  // namespace quillon::SystemCleanupGlyph
