/*
 * Keeps one shift per displaced row and turns the controller's target offsets into sliding ones. A
 * controller change runs retarget(), which updates the hidden row, starts or replaces shifts and
 * registers a clock listener if something moves. From then on frame() tidies finished shifts,
 * signals a redraw and removes the listener when all is still. A row without an entry rests at
 * offset 0.
 */
#include "todo-panel/drag/view/TodoRowShifts.h"

#include <algorithm>

#include "todo-panel/drag/controller/TodoDragController.h"
#include "todo-panel/drag/controller/TodoDragHost.h"

namespace quillon {

TodoRowShifts::TodoRowShifts(TodoDragController& controller, TodoDragHost& host, FrameClock& frames, QObject* parent)
    : QObject(parent), controller_(controller), host_(host), clock_(frames) {
    connect(&controller_, &TodoDragController::changed, this, &TodoRowShifts::retarget);
}

TodoRowShifts::~TodoRowShifts() { clock_.removeListener(listener_); }

double TodoRowShifts::offset(const TodoDragAnchor& anchor) const {
    const auto found = shifts_.constFind(anchor);
    // Evaluated at the current clock time, so the list gets the sliding value and not the target.
    return found == shifts_.cend() ? 0 : found->valueAt(clock_.now());
}

bool TodoRowShifts::isHidden(const TodoDragAnchor& anchor) const { return hidden_ == anchor; }

std::optional<TodoDragAnchor> TodoRowShifts::hiddenAnchor() const {
    const TodoDragState& state = controller_.state();
    std::optional<TodoDragAnchor> dragged;
    if (state.childDrag) {
        dragged = TodoDragAnchor::child(state.childDrag->parentID, state.childDrag->child.id);
    } else if (state.drag) {
        dragged = TodoDragAnchor::row(state.drag->item.id);
    }
    // Being dragged is not enough: the controller decides whether the row is hidden.
    if (dragged && controller_.hidesRow(*dragged)) return dragged;
    return std::nullopt;
}

void TodoRowShifts::retarget() {
    const double now = clock_.now();
    const bool animate = controller_.changesAnimate() && !host_.reduceMotion();
    bool changed = false;
    const std::optional<TodoDragAnchor> hidden = hiddenAnchor();
    if (hidden != hidden_) {
        hidden_ = hidden;
        changed = true;
    }
    // Every row the list has laid out, plus those still sliding back from a shift.
    QList<TodoDragAnchor> anchors = controller_.frames().keys();
    for (auto it = shifts_.cbegin(); it != shifts_.cend(); ++it) {
        if (!controller_.frames().contains(it.key())) anchors.append(it.key());
    }
    const QHash<QUuid, double> targets = controller_.displacedOffsets();
    for (const TodoDragAnchor& anchor : anchors) {
        if (anchor.kind == TodoDragAnchor::Kind::viewport) continue;
        // Targets are keyed by the to-do's id for a row and the subtask's id for a child. A row
        // without a target gets 0 and so returns to rest.
        const double target = targets.value(anchor.kind == TodoDragAnchor::Kind::row ? anchor.id : anchor.childID, 0);
        const auto found = shifts_.constFind(anchor);
        const TodoRowShift current = found == shifts_.cend() ? TodoRowShift{} : found.value();
        // A row already heading for this target is left alone, or each change would restart its
        // slide. A running slide is still cut short when animation is off.
        if (current.to == target && (animate || !current.animated)) continue;
        const TodoRowShift next = TodoRowShift::towards(current, target, now, animate);
        // A still shift at 0 equals having no entry, so it is dropped.
        if (next.to == 0 && !next.animated) {
            shifts_.remove(anchor);
        } else {
            shifts_.insert(anchor, next);
        }
        changed = true;
    }
    // Only starting is handled here: after a jump, the next frame() finds nothing moving and
    // removes the listener.
    const bool moving = std::any_of(shifts_.cbegin(), shifts_.cend(),
                                    [now](const TodoRowShift& shift) { return shift.isMovingAt(now); });
    if (moving && listener_ == 0) {
        listener_ = clock_.addListener(60, [this](double) { frame(); });
    }
    if (changed) emit shiftsChanged();
}

void TodoRowShifts::frame() {
    const double now = clock_.now();
    bool moving = false;
    for (auto it = shifts_.begin(); it != shifts_.end();) {
        if (it->isMovingAt(now)) {
            moving = true;
            ++it;
        } else if (it->to == 0) {
            // Erasing yields the next iterator, which is why the loop header does not advance.
            it = shifts_.erase(it);
        } else {
            // A row held at a nonzero offset keeps its entry as a still shift, since it must stay
            // displaced.
            it->from = it->to;
            it->animated = false;
            ++it;
        }
    }
    if (!moving) {
        clock_.removeListener(listener_);
        listener_ = 0;
    }
    // Sent on the last frame too, so the list draws the final positions.
    emit shiftsChanged();
}

}  // namespace quillon
