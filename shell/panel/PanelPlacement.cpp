/*
 * Computes panel rectangles in y-up coordinates, where QRectF's top() is the lower edge on screen
 * and bottom() the upper one, and a returned y is the panel's lower edge. placePanel() sends tray
 * anchors to their own routine and handles buttons itself. maximumPanelContentHeight() repeats the
 * same edge and clearance arithmetic, so the two must change together or content sized to the
 * maximum would no longer fit.
 */
#include "shell/panel/PanelPlacement.h"

#include <algorithm>
#include <cmath>

#include "shell/panel/PanelPixels.h"

namespace quillon {

namespace {

// Heights below 1 (or not numbers) would make no window at all.
double atLeastOne(double height) {
    // NaN is tested separately because comparing it with 1 is false.
    return (std::isnan(height) || height < 1) ? 1.0 : height;
}

// A tray anchor in the lower half of the visible frame: the panel goes above it.
bool opensAbove(const QRectF& anchor, const QRectF& visibleFrame) {
    return anchor.center().y() < visibleFrame.center().y();
}

QRectF placeAtTrayAnchor(const PanelPlacementInput& in, double s) {
    const QRectF& V = in.visibleFrame;
    const QRectF& A = in.anchor;
    // Leaves 8 on each side, so the two side limits below cannot cross.
    const double w = floorToDevicePixel(std::min(V.width() - 16, in.contentSize.width()), s);
    double x = in.pinnedTopLeft ? in.pinnedTopLeft->x() : A.center().x() - w / 2;
    if (!in.pinnedTopLeft) {
        x = std::max(V.left() + 8, std::min(V.right() - 8 - w, x));
        x = roundToDevicePixel(x, s);
    }
    const double tallest = floorToDevicePixel(std::min(V.height() - 16, in.contentSize.height()), s);
    // A pinned corner fixes the upper edge, so the panel then grows downwards even from a low
    // anchor.
    if (!in.pinnedTopLeft && opensAbove(A, V)) {
        // The panel's lower edge, 2 above the anchor. With a visible frame from 40 to 1080 and an
        // anchor ending at 40, it is 42; a clearance of 20 then leaves 1080 - 20 - 42 = 1018 for
        // the height.
        const double b = roundToDevicePixel(std::max(V.top() + 2, A.bottom() + 2), s);
        if (in.bottomClearance) {
            const double available = atLeastOne(floorToDevicePixel(V.bottom() - *in.bottomClearance - b, s));
            return {x, b, w, floorToDevicePixel(std::min(available, in.contentSize.height()), s)};
        }
        // Without a clearance the height is kept and a panel that would pass the upper margin is
        // moved down instead.
        return {x, std::min(b, V.bottom() - 8 - tallest), w, tallest};
    }
    const double t = in.pinnedTopLeft ? in.pinnedTopLeft->y() : roundToDevicePixel(std::min(V.bottom() - 2, A.top() - 2), s);
    if (in.bottomClearance) {
        const double available = atLeastOne(floorToDevicePixel(t - V.top() - *in.bottomClearance, s));
        const double h = floorToDevicePixel(std::min(available, in.contentSize.height()), s);
        return {x, t - h, w, h};
    }
    // The opposite case: a panel that would pass the lower margin is moved up, keeping its height.
    return {x, std::max(t - tallest, V.top() + 8), w, tallest};
}

}  // namespace

QRectF placePanel(const PanelPlacementInput& in) {
    const double s = validPixelScale(in.scale);
    if (in.trayAnchor) return placeAtTrayAnchor(in, s);
    const QRectF& S = in.screenFrame;
    const QRectF& A = in.anchor;
    // In y-up terms A.minY is QRectF::top() (the smaller y), S.maxY is bottom().
    const double aMinY = A.top();
    const double sMinY = S.top();
    const double sMaxY = S.bottom();

    const double w = floorToDevicePixel(std::min(S.width() - 16, in.contentSize.width()), s);
    double x = A.center().x() - w / 2;
    if (x <= S.left() + 8) x = S.left() + 8;
    // On a screen 1000 wide, a panel of 320 under a button centred at 950 would start at 790; this
    // moves it to 672, leaving 8 at the right.
    x = std::min(S.right() - 8 - w, x);
    x = roundToDevicePixel(x, s);

    if (!in.bottomClearance) {
        const double h = floorToDevicePixel(std::min(S.height() - 16, in.contentSize.height()), s);
        const double t = roundToDevicePixel(std::min(sMaxY - 2, aMinY - 2), s);
        double y = t - h;
        // Raises the panel at full height, even if its upper edge then passes the button's lower
        // edge.
        if (y < sMinY + 8) y = sMinY + 8;
        if (in.pinnedTopLeft) {
            // The pinned x replaces the clamped one as it stands, so a panel that widens keeps its
            // left edge and is not moved back from the right side.
            x = in.pinnedTopLeft->x();
            y = in.pinnedTopLeft->y() - h;
            if (y < sMinY + 8) y = sMinY + 8;
        }
        return {x, y, w, h};
    }

    // With a clearance the vertical limits come from the visible frame, while the sides computed
    // above still use the full screen.
    const QRectF& V = in.visibleFrame;
    const double c = *in.bottomClearance;
    const double t = in.pinnedTopLeft ? in.pinnedTopLeft->y() : roundToDevicePixel(std::min(V.bottom() - 2, aMinY - 2), s);
    // With an upper edge at 874, a visible frame starting at 60 and a clearance of 20, 794 is
    // available; content of 1000 is cut to that and the lower edge lands at 80.
    const double available = atLeastOne(floorToDevicePixel(t - V.top() - c, s));
    const double h = floorToDevicePixel(std::min(available, in.contentSize.height()), s);
    if (in.pinnedTopLeft) x = in.pinnedTopLeft->x();
    return {x, t - h, w, h};
}

double maximumPanelContentHeight(const QRectF& anchor, const QRectF& visibleFrame, double scale, double bottomClearance,
                                 std::optional<double> pinnedTop, bool trayAnchor) {
    const double s = validPixelScale(scale);
    // Must choose the side exactly as the tray placement does, including the exception for a
    // pinned top.
    if (trayAnchor && !pinnedTop && opensAbove(anchor, visibleFrame)) {
        const double b = roundToDevicePixel(std::max(visibleFrame.top() + 2, anchor.bottom() + 2), s);
        return atLeastOne(floorToDevicePixel(visibleFrame.bottom() - bottomClearance - b, s));
    }
    const double t = pinnedTop ? *pinnedTop : roundToDevicePixel(std::min(visibleFrame.bottom() - 2, anchor.top() - 2), s);
    return atLeastOne(floorToDevicePixel(t - visibleFrame.top() - bottomClearance, s));
}

}  // namespace quillon
