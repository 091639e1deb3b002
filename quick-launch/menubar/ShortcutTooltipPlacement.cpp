/*
 * Works out the tooltip's rectangle by arithmetic alone, with y growing upwards. `bounds` chooses
 * the area to stay in, and `frame` places a tooltip of known size inside such an area. With
 * nothing to avoid, the tooltip hangs under the target; otherwise a side is chosen first, and the
 * height is corrected only if the two would still overlap.
 */
#include "quick-launch/menubar/ShortcutTooltipPlacement.h"

#include <algorithm>

namespace quillon {

namespace {

// Named y-up edges: a QRectF's y is the bottom edge here.
double minY(const QRectF& rect) { return rect.y(); }
// QRectF's own bottom() gives this same sum, which is the upper edge here, so top() and bottom()
// would read the wrong way round.
double maxY(const QRectF& rect) { return rect.y() + rect.height(); }
double midY(const QRectF& rect) { return rect.y() + rect.height() / 2; }
double midX(const QRectF& rect) { return rect.x() + rect.width() / 2; }

// Centred on the target, kept inside the margins; the right-hand limit wins on a
// screen too narrow for both.
double centredX(double width, const QRectF& target, const QRectF& bounds) {
    const double x = std::max(midX(target) - width / 2, bounds.left() + ShortcutTooltipPlacement::margin);
    return std::min(x, bounds.right() - width - ShortcutTooltipPlacement::margin);
}

}  // namespace

QRectF ShortcutTooltipPlacement::bounds(const QList<ScreenInfo>& screensYUp, const QRectF& target) {
    for (const ScreenInfo& screen : screensYUp) {
        // Sharing only an edge is not an intersection, so a target that merely touches a screen
        // does not select it.
        if (screen.frame.intersects(target)) return screen.visibleFrame;
    }
    return target.adjusted(-searchGrowth, -searchGrowth, searchGrowth, searchGrowth);
}

QRectF ShortcutTooltipPlacement::frame(QSizeF size, const QRectF& target, const std::optional<QRectF>& avoiding,
                                       const QRectF& bounds) {
    const double w = size.width();
    const double h = size.height();
    if (!avoiding) {
        const double x = centredX(w, target, bounds);
        const double y = std::max(minY(target) - h - gapBelowTarget, minY(bounds) + margin);
        return QRectF(x, y, w, h);
    }

    const QRectF& a = *avoiding;
    double x = a.right() + margin;
    // With the avoided frame ending at 900, a width of 200 and bounds ending at 1100, 908 + 200
    // passes 1092, so the left side is tried.
    if (x + w > bounds.right() - margin) {
        x = a.left() - w - margin;
        if (x < bounds.left() + margin) x = centredX(w, target, bounds);
    }
    double y = std::max(midY(target) - h / 2, minY(bounds) + margin);
    y = std::min(y, maxY(bounds) - h - margin);
    // Beside the frame the margin makes this false; only the centred fallback can overlap.
    const bool coversHorizontally = a.right() > x && x + w > a.left();
    if (coversHorizontally) {
        // The room must hold the height and two margins: with bounds from 0, a height of 40 and
        // the frame's lower edge at 60, y becomes 12. When neither side has room, y stays as
        // clamped above.
        if (minY(a) - h - margin >= minY(bounds) + margin) {
            y = minY(a) - h - margin;
        } else if (maxY(a) + h + margin <= maxY(bounds) - margin) {
            y = maxY(a) + margin;
        }
    }
    return QRectF(x, y, w, h);
}

}  // namespace quillon
