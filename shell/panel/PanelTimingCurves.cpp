/*
 * Builds each easing curve from two control points on first use and returns copies of it
 * afterwards.
 */
#include "shell/panel/PanelTimingCurves.h"

#include <QPointF>

namespace quillon::panelcurves {

namespace {

QEasingCurve bezier(QPointF c1, QPointF c2) {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    // The start at (0, 0) is implied; the segment must end at (1, 1).
    curve.addCubicBezierSegment(c1, c2, QPointF(1, 1));
    return curve;
}

}  // namespace

QEasingCurve standard() {
    static const QEasingCurve curve = bezier({0.25, 0.1}, {0.25, 1.0});
    return curve;
}

QEasingCurve easeInOut() {
    static const QEasingCurve curve = bezier({0.42, 0.0}, {0.58, 1.0});
    return curve;
}

}  // namespace quillon::panelcurves
