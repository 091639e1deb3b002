#include "shell/panel/PanelPlacement.h"

#include <algorithm>
#include <cmath>

#include "shell/panel/PanelPixels.h"

namespace quillon {

namespace {

// Heights below 1 (or not numbers) would make no window at all.
double atLeastOne(double height) {
    return (std::isnan(height) || height < 1) ? 1.0 : height;
}

}  // namespace

QRectF placePanel(const PanelPlacementInput& in) {
    const double s = validPixelScale(in.scale);
    const QRectF& S = in.screenFrame;
    const QRectF& A = in.anchor;
    // In y-up terms A.minY is QRectF::top() (the smaller y), S.maxY is bottom().
    const double aMinY = A.top();
    const double sMinY = S.top();
    const double sMaxY = S.bottom();

    const double w = floorToDevicePixel(std::min(S.width() - 16, in.contentSize.width()), s);
    double x = A.center().x() - w / 2;
    if (x <= S.left() + 8) x = S.left() + 8;
    x = std::min(S.right() - 8 - w, x);
    x = roundToDevicePixel(x, s);

    if (!in.bottomClearance) {
        const double h = floorToDevicePixel(std::min(S.height() - 16, in.contentSize.height()), s);
        const double t = roundToDevicePixel(std::min(sMaxY - 2, aMinY - 2), s);
        double y = t - h;
        if (y < sMinY + 8) y = sMinY + 8;
        if (in.pinnedTopLeft) {
            x = in.pinnedTopLeft->x();
            y = in.pinnedTopLeft->y() - h;
            if (y < sMinY + 8) y = sMinY + 8;
        }
        return {x, y, w, h};
    }

    const QRectF& V = in.visibleFrame;
    const double c = *in.bottomClearance;
    const double t = in.pinnedTopLeft ? in.pinnedTopLeft->y() : roundToDevicePixel(std::min(V.bottom() - 2, aMinY - 2), s);
    const double available = atLeastOne(floorToDevicePixel(t - V.top() - c, s));
    const double h = floorToDevicePixel(std::min(available, in.contentSize.height()), s);
    if (in.pinnedTopLeft) x = in.pinnedTopLeft->x();
    return {x, t - h, w, h};
}

double maximumPanelContentHeight(const QRectF& anchor, const QRectF& visibleFrame, double scale, double bottomClearance,
                                 std::optional<double> pinnedTop) {
    const double s = validPixelScale(scale);
    const double t = pinnedTop ? *pinnedTop : roundToDevicePixel(std::min(visibleFrame.bottom() - 2, anchor.top() - 2), s);
    return atLeastOne(floorToDevicePixel(t - visibleFrame.top() - bottomClearance, s));
}

}  // namespace quillon
