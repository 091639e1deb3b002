/*
 * Decides by geometry alone whether a rectangle can anchor a panel and whether the pointer is on a
 * button. The functions keep no state, and the two rejection checks return a reason, or none for
 * an accepted anchor. The menu-bar checks depend on y-up frames, because they measure the gap from
 * the button's top to the screen's top.
 */
#include "shell/menubar/StatusItemHoverRegion.h"

#include <cmath>

namespace quillon {

namespace {

constexpr double kEdgeTolerance = 0.5;

double maxX(const QRectF& rect) { return rect.x() + rect.width(); }
double maxY(const QRectF& rect) { return rect.y() + rect.height(); }

bool isFiniteRect(const QRectF& rect) {
    return std::isfinite(rect.x()) && std::isfinite(rect.y()) && std::isfinite(rect.width()) &&
           std::isfinite(rect.height());
}

bool hasArea(const QRectF& rect) { return rect.width() > 0 && rect.height() > 0; }

}  // namespace

std::optional<QString> StatusItemHoverRegion::rejectionReason(const QRectF& buttonFrame,
                                                              const std::optional<QRectF>& screenFrame,
                                                              double menuBarHeight) {
    if (!screenFrame) return anchorRejection::missingScreen;
    const QRectF& screen = *screenFrame;
    // Must come before the comparisons below: a NaN coordinate makes them false, so the frame
    // would pass as accepted.
    if (!isFiniteRect(buttonFrame) || !isFiniteRect(screen) || !std::isfinite(menuBarHeight) ||
        !hasArea(buttonFrame) || !hasArea(screen) || !(menuBarHeight > 0)) {
        return anchorRejection::invalidGeometry;
    }
    if (buttonFrame.x() < screen.x() - kEdgeTolerance || maxX(buttonFrame) > maxX(screen) + kEdgeTolerance) {
        return anchorRejection::outsideDisplay;
    }
    // With the screen's top at 900 and a bar of 24, a button top at 898 leaves a gap of 2 and
    // fits; one at 870 leaves 30 and is rejected.
    const double gap = maxY(screen) - maxY(buttonFrame);
    if (gap < -kEdgeTolerance || gap > menuBarHeight || buttonFrame.height() > menuBarHeight + kEdgeTolerance) {
        return anchorRejection::outsideMenuBar;
    }
    return std::nullopt;
}

std::optional<QString> StatusItemHoverRegion::trayRejectionReason(const QRectF& anchor, const QRectF& screenFrame,
                                                                  const QRectF& visibleFrame) {
    if (!isFiniteRect(anchor) || !isFiniteRect(screenFrame) || !isFiniteRect(visibleFrame) || !hasArea(screenFrame) ||
        !hasArea(visibleFrame)) {
        return anchorRejection::invalidGeometry;
    }
    return std::nullopt;
}

// Leaving out the right and top edges keeps two touching buttons from both claiming a point on
// their shared edge.
bool StatusItemHoverRegion::rectContains(const QRectF& rect, QPointF point) {
    return point.x() >= rect.x() && point.x() < maxX(rect) && point.y() >= rect.y() && point.y() < maxY(rect);
}

bool StatusItemHoverRegion::containsPointer(QPointF point, const QRectF& buttonFrame,
                                            const std::optional<QRectF>& screenFrame, double menuBarHeight) {
    if (rectContains(buttonFrame, point)) return true;
    if (!screenFrame) return false;
    // For a screen top of 900 and a button top of 898, a pointer at y 899 misses the frame but is
    // caught by this strip.
    const double gap = maxY(*screenFrame) - maxY(buttonFrame);
    return gap >= 0 && gap <= menuBarHeight && buttonFrame.x() <= point.x() && point.x() < maxX(buttonFrame) &&
           point.y() >= maxY(buttonFrame) && point.y() <= maxY(*screenFrame);
}

}  // namespace quillon
