#pragma once
// Rebuilds a path so that its straight horizontal and vertical strokes fall on
// whole device pixels, which keeps thin lines crisp at small sizes. Only open
// polylines are moved; a subpath with a curve or a close stays as it is.
#include "ui-kit/icons/GlyphPath.h"

namespace quillon {

class PixelGrid {
public:
    // `width` is the stroke width in points, `scale` the device pixels per point.
    static GlyphPath alignedLinearSubpaths(const GlyphPath& path, double width, double scale);
    // Where a stroke of `width` centred on `value` goes so that its edges lie on
    // device-pixel boundaries.
    static double snap(double value, double width, double scale);
};

}  // namespace quillon
