#pragma once
// The menu-bar glyph of each metric: a few stroked or filled layers on a 24 by 24
// grid (y down), corrected vertically per metric and drawn as a square template
// image of 20 points (18 for storage and network).
#include <QTransform>
#include <vector>

#include "preferences/SystemMetric.h"
#include "ui-kit/icons/GlyphPath.h"
#include "ui-kit/icons/VectorImage.h"

namespace quillon {

class SystemStatusIcon {
public:
    // One drawing step: a path in grid units, stroked `width` points wide in the
    // finished image, or filled (non-zero winding) when `width` is 0.
    struct MenuLayer {
        GlyphPath path;
        double width = 0;
    };

    // The layers of a glyph, before the optical correction.
    static std::vector<MenuLayer> menuLayers(SystemMetric metric);
    // The vertical scale about the grid centre that evens out the glyphs' weights.
    static QTransform menuOpticalTransform(SystemMetric metric);
    // 20 for cpu, memory, gpu and disk; 18 for storage and network.
    static double menuImageSize(SystemMetric metric);
    // The template image of the glyph; its paths are built on every call.
    static VectorImage menuImage(SystemMetric metric);

    // The filled outlines of the letters C and G on the grid, before any scale.
    static GlyphPath cpuLetter();
    static GlyphPath gpuLetter();
};

}  // namespace quillon
