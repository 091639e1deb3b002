#include "platform/menubar/strip/StripPlacement.h"

#include <algorithm>
#include <cmath>

#include "platform/menubar/strip/StripMetrics.h"

namespace quillon::strip {

StripTopPlacement::Decision StripTopPlacement::next(int screenTop, const DesktopReservations& reservations,
                                                    int ownStrutTop) {
    const int others = std::max(screenTop, reservations.othersTop);
    int top = others;
    if (reservations.workArea) {
        const int workTop = reservations.workArea->top();
        if (probing_ || ownStrutTop <= 0 || workTop != ownStrutTop) {
            // Not our own edge: the work area tells where the desktop's panels end.
            top = std::max(others, workTop);
        } else if (reservations.othersTop < lastOthersTop_) {
            // A panel shrank or left while the work area only shows our own band.
            probing_ = true;
            lastOthersTop_ = reservations.othersTop;
            return {top_.value_or(others), true};
        } else {
            top = std::max(others, top_.value_or(others));
        }
    }
    probing_ = false;
    lastOthersTop_ = reservations.othersTop;
    top_ = top;
    return {top, false};
}

StripSpan stripSpan(const std::vector<Slot>& places, double areaWidth, double step) {
    double leftmost = areaWidth - rightMargin;
    for (const Slot& slot : places) {
        if (slot.shown) leftmost = std::min(leftmost, slot.rect.left());
    }
    double left = std::max(0.0, leftmost - leftMargin);
    // At least half a step to spare, so a few pixels more never move the window at once.
    if (step > 0) left = std::floor((left - step / 2) / step) * step;
    left = std::clamp(left, 0.0, std::max(0.0, areaWidth));
    return {left, std::max(0.0, areaWidth - left)};
}

}  // namespace quillon::strip
