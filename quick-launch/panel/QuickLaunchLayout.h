#pragma once
// The tile grid of the quick-launch panel: four columns of 90-point tiles in two
// sections, the pinned shortcuts on top (one row always reserved) and the
// panel-only ones below, then the row of footer controls. Pure; all numbers are
// points on the 404-point-wide canvas, measured from its top-left corner.
#include <QRectF>

namespace quillon {

struct QuickLaunchLayout {
    int upperCount = 0;
    int lowerCount = 0;
    bool editing = false;  // the web-address editor is open: the panel has a fixed height

    static constexpr double canvasWidth = 404;
    static constexpr double tileSide = 90;
    static constexpr double rowPitch = 98;
    static constexpr double gridLeft = 22;
    static constexpr double firstPinnedRow = 88;
    static constexpr int columns = 4;
    // How far a tile's view reaches right of its cell, so its "more" button stays inside it.
    static constexpr double utilityOverhang = 73 + 26 - tileSide;

    // Pinned rows beyond the first.
    int extraPinnedRows() const;
    // Where the panel-only section's heading stands.
    double sectionBoundary() const;
    // The cell of the tile at `index` (row-major) in the pinned (`upper`) or panel-only section.
    QRectF tile(bool upper, int index) const;
    // The y of the footer controls under the grid.
    double footerY() const;
    // The canvas height the panel asks for.
    double height() const;

    friend bool operator==(const QuickLaunchLayout&, const QuickLaunchLayout&) = default;
};

}  // namespace quillon
