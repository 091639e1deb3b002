/*
 * Filters height changes on their way to the window. `observe` compares with the last values seen
 * and passes real changes to `report`, which caps the height and picks the output. During a drag
 * `report` only notes that something was missed, and `setDragging` catches up from the remembered
 * values.
 */
#include "todo-panel/heights/TodoHeightReporter.h"

#include <algorithm>

namespace quillon {

TodoHeightReporter::TodoHeightReporter(Outputs outputs) : outputs_(std::move(outputs)) {}

void TodoHeightReporter::reportFirst(double natural, double maximum) {
    if (seen_) {
        seen_->natural = natural;
        seen_->maximum = maximum;
    } else {
        seen_ = Seen{natural, maximum, false};
    }
    if (outputs_.setNaturalHeight) outputs_.setNaturalHeight(natural);
    if (outputs_.onHeightChange) outputs_.onHeightChange(std::min(natural, maximum));
}

void TodoHeightReporter::report(double natural, double maximum, bool reduceMotion) {
    // Remembered even during a drag, so that heights of 300, 340 and 320 arriving meanwhile end in
    // one report of 320.
    seen_ = Seen{natural, maximum, reduceMotion};
    if (outputs_.setNaturalHeight) outputs_.setNaturalHeight(natural);
    const double target = std::min(natural, maximum);
    if (dragging_) {
        missedDuringDrag_ = true;
        return;
    }
    if (outputs_.onContentResize) {
        outputs_.onContentResize(target, reduceMotion);
    } else if (outputs_.onHeightChange) {
        outputs_.onHeightChange(target);
    }
}

void TodoHeightReporter::observe(double natural, double maximum, bool reduceMotion) {
    const Seen now{natural, maximum, reduceMotion};
    if (!seen_) {
        seen_ = now;
        return;
    }
    if (*seen_ == now) return;
    seen_ = now;
    report(natural, maximum, reduceMotion);
}

void TodoHeightReporter::setDragging(bool dragging) {
    if (dragging_ == dragging) return;
    dragging_ = dragging;
    if (dragging || !missedDuringDrag_) return;
    // `dragging_` is already false here, so this report goes through instead of setting the flag
    // again.
    missedDuringDrag_ = false;
    if (seen_) report(seen_->natural, seen_->maximum, seen_->reduceMotion);
}

}  // namespace quillon
