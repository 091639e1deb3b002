#pragma once
// The timing curves of panel animations, as cubic Bézier easing curves from (0, 0)
// to (1, 1): the standard curve (0.25, 0.1) (0.25, 1.0) of presentations and their
// window movement, and ease-in-out (0.42, 0) (0.58, 1) of plain window animations.
#include <QEasingCurve>

namespace quillon::panelcurves {

QEasingCurve standard();
QEasingCurve easeInOut();

}  // namespace quillon::panelcurves
