/*
 * Interpolates one row's offset over time; a new shift starts from the value the old one shows at
 * that moment, so a change of target mid-slide causes no jump.
 */
#include "todo-panel/drag/model/TodoRowShift.h"

#include <algorithm>

#include "todo-panel/drag/model/TodoDragTiming.h"
#include "todo-panel/drag/model/TodoEaseOut.h"

namespace quillon {

TodoRowShift TodoRowShift::towards(const TodoRowShift& current, double target, double time, bool animate) {
    const double shown = current.valueAt(time);
    if (!animate || shown == target) return TodoRowShift{target, target, time, false};
    return TodoRowShift{shown, target, time, true};
}

double TodoRowShift::valueAt(double time) const {
    if (!animated) return to;
    // Clamped so that times outside the slide count as its start or end.
    const double progress = std::clamp((time - startTime) / todoDragTiming::kRowShift, 0.0, 1.0);
    return from + (to - from) * todoEaseOut(progress);
}

bool TodoRowShift::isMovingAt(double time) const { return animated && time < startTime + todoDragTiming::kRowShift; }

}  // namespace quillon
