/*
 * Stores each natural height in the shared sizing and forwards it capped at the maximum, except
 * during a drag, when only a flag records that something changed. dragEnded() then sends the
 * stored height if that flag is set.
 */
#include "shell/panel/PanelHeightReporter.h"

#include <algorithm>
#include <utility>

namespace quillon {

PanelHeightReporter::PanelHeightReporter(MenuBarPanelSizing& sizing, Callbacks callbacks)
    : sizing_(sizing), callbacks_(std::move(callbacks)) {}

void PanelHeightReporter::reportFirst(double naturalHeight) {
    sizing_.setNaturalHeight(naturalHeight);
    if (callbacks_.onHeightChange) callbacks_.onHeightChange(std::min(naturalHeight, sizing_.maximumHeight()));
}

void PanelHeightReporter::report(double naturalHeight, bool reduceMotion) {
    sizing_.setNaturalHeight(naturalHeight);  // kept current during a drag too
    if (dragging_) {
        heldDuringDrag_ = true;
        return;
    }
    send(naturalHeight, reduceMotion);
}

void PanelHeightReporter::dragBegan() {
    dragging_ = true;
}

void PanelHeightReporter::dragEnded(bool reduceMotion) {
    // An end without a beginning must not send anything.
    if (!dragging_) return;
    dragging_ = false;
    if (!std::exchange(heldDuringDrag_, false)) return;
    // Intermediate heights are skipped: reports of 300 and then 420 during a drag, with a maximum
    // of 400, produce a single callback with 400.
    send(sizing_.naturalHeight(), reduceMotion);
}

void PanelHeightReporter::send(double naturalHeight, bool reduceMotion) {
    // The maximum is read at sending time, so a limit changed during a drag applies.
    const double target = std::min(naturalHeight, sizing_.maximumHeight());
    if (callbacks_.onContentResize) {
        callbacks_.onContentResize(target, reduceMotion);
    } else if (callbacks_.onHeightChange) {
        callbacks_.onHeightChange(target);
    }
}

}  // namespace quillon
