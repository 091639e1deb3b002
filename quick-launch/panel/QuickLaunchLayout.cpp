/*
 * Derives the grid's geometry from the two counts and the editing flag: extra pinned rows push the
 * section boundary down, and the lower tiles, footer and height follow from it.
 */
#include "quick-launch/panel/QuickLaunchLayout.h"

#include <algorithm>

namespace quillon {

namespace {

// Rounds up: 0 gives 0, 4 gives 1, 5 gives 2.
int rowsFor(int count) { return (count + QuickLaunchLayout::columns - 1) / QuickLaunchLayout::columns; }

}  // namespace

int QuickLaunchLayout::extraPinnedRows() const { return upperCount <= 0 ? 0 : rowsFor(upperCount) - 1; }

double QuickLaunchLayout::sectionBoundary() const { return 200 + rowPitch * extraPinnedRows(); }

QRectF QuickLaunchLayout::tile(bool upper, int index) const {
    const double top = upper ? firstPinnedRow : sectionBoundary() + 24;
    return {gridLeft + tileSide * (index % columns), top + rowPitch * (index / columns), tileSide, tileSide};
}

double QuickLaunchLayout::footerY() const {
    if (upperCount == 0 && lowerCount == 0) return 218;
    const int lowerRows = std::max(1, rowsFor(lowerCount));
    // With 4 pinned and 5 lower tiles: 200 + 24 + 196 - 8 = 412.
    return sectionBoundary() + 24 + rowPitch * lowerRows - 8;
}

double QuickLaunchLayout::height() const {
    if (editing) return 316;
    if (upperCount == 0 && lowerCount == 0) return 280;
    return footerY() + 42;
}

}  // namespace quillon
