/*
 * Works out the section measures that depend on others, so that size hints and painting agree.
 */
#include "ui-kit/sections/PanelSectionGeometry.h"

#include <algorithm>

namespace quillon {

double PanelSectionGeometry::headingHeight() {
    // The row and its padding, 18 + 8 = 26, outweigh the minimum of 24.
    return std::max(headingMinimumHeight, headingRowHeight + headingBottomPadding);
}

double PanelSectionGeometry::dividerHeight() { return dividerLineHeight + 2 * dividerVerticalPadding; }

QRectF PanelSectionGeometry::dividerLine(double width) {
    // A width of 300 gives a line of 252; below 48 the length stays 0 instead of turning negative.
    return {horizontalPadding, dividerVerticalPadding, std::max(0.0, width - 2 * horizontalPadding), dividerLineHeight};
}

double PanelSectionGeometry::tailMinimumHeight(bool displayed, bool hasHint) {
    if (!hasHint) return 4;
    return displayed ? 36 : 48;
}

}  // namespace quillon
