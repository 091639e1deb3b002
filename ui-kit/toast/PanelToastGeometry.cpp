/*
 * Computes the toast's part rectangles from fixed side margins, centres them vertically and gives
 * the message whatever width is left between mark and buttons.
 */
#include "ui-kit/toast/PanelToastGeometry.h"

#include <algorithm>
#include <cmath>

namespace quillon {

double PanelToastGeometry::actionWidth(double titleWidth) { return std::max(32.0, std::ceil(titleWidth)); }

PanelToastFrames PanelToastGeometry::frames(QSizeF size, double titleWidth, bool actionShown, bool dismissShown,
                                            double messageHeight) {
    const double w = size.width();
    const double h = size.height();
    PanelToastFrames frames;
    frames.mark = QRectF(18, (h - 16) / 2, 16, 16);
    frames.dismiss = QRectF(w - 44, (h - 28) / 2, 28, 28);
    const double action = actionWidth(titleWidth);
    // The action keeps its place whether or not the close button is shown.
    frames.action = QRectF(w - 58 - action, (h - 28) / 2, action, 28);

    // The message stops 12 before the leftmost shown button. At 360 wide with a 30.2 wide title,
    // the action is 32 wide and starts at 270, so the message runs from 42 to 258.
    double trailing = w - 18;
    if (actionShown) {
        trailing = frames.action.left() - 12;
    } else if (dismissShown) {
        trailing = frames.dismiss.left() - 12;
    }
    frames.message = QRectF(42, (h - messageHeight) / 2, std::max(0.0, trailing - 42), messageHeight);
    return frames;
}

}  // namespace quillon
