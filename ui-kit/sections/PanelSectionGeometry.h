#pragma once
// The measures of the display sections that split a panel list into items shown
// in the menu bar and hidden items.
#include <QRectF>

namespace quillon {

struct PanelSectionGeometry {
    static constexpr double horizontalPadding = 24;

    static constexpr double headingRowHeight = 18;
    static constexpr double headingBottomPadding = 8;
    static constexpr double headingMinimumHeight = 24;
    static double headingHeight();  // 26: the row and its padding below

    static constexpr double dividerLineHeight = 0.5;
    static constexpr double dividerVerticalPadding = 8;
    static double dividerHeight();  // 16.5
    static QRectF dividerLine(double width);

    // 36 for the shown section's hint, 48 for the hidden one's, 4 without a hint.
    static double tailMinimumHeight(bool displayed, bool hasHint);
};

}  // namespace quillon
