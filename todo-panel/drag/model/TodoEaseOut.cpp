/*
 * Evaluates the timing curve with a single QEasingCurve, built on the first call and reused by
 * later ones.
 */
#include "todo-panel/drag/model/TodoEaseOut.h"

#include <QEasingCurve>
#include <QPointF>

namespace quillon {

double todoEaseOut(double progress) {
    static const QEasingCurve curve = [] {
        QEasingCurve c(QEasingCurve::BezierSpline);
        c.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
        return c;
    }();
    return curve.valueForProgress(progress);
}

}  // namespace quillon
