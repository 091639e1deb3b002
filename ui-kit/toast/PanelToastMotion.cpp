/*
 * Builds the timing curves and pairs them with durations and a slide distance for entering and
 * leaving.
 */
#include "ui-kit/toast/PanelToastMotion.h"

#include <QPointF>

namespace quillon {

namespace {

QEasingCurve cubic(QPointF first, QPointF second) {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    // The spline starts at (0, 0) by itself and must end at (1, 1) to be a complete easing curve.
    curve.addCubicBezierSegment(first, second, QPointF(1, 1));
    return curve;
}

}  // namespace

QEasingCurve PanelToastMotion::easeOut() { return cubic({0, 0}, {0.58, 1}); }

QEasingCurve PanelToastMotion::easeIn() { return cubic({0.42, 0}, {1, 1}); }

PanelToastMotion PanelToastMotion::transition(bool reduceMotion) {
    // Reduced motion removes only the displacement; both fades keep their durations.
    const double offset = reduceMotion ? 0 : slideDistance;
    return {{0.22, easeOut(), offset}, {0.18, easeIn(), offset}};
}

}  // namespace quillon
