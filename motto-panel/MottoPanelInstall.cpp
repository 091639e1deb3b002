/*
 * Creates the controller, sets it up and builds the view on it, then hands both to the caller.
 */
#include "motto-panel/MottoPanelInstall.h"

#include "motto-panel/MottoPopoverView.h"

namespace quillon {

MottoPanelView installMottoPanel(MottoStore& store, MenuBarPanelSizing& sizing, MottoPanelLinks links,
                                 TimerSource& dragScrollTimers, ReducedMotion* motion, const Clock& clock,
                                 TimerSource& timers) {
    auto controller = std::make_unique<MottoPanelController>(store, sizing, std::move(links));
    // Clock and reduced motion are set before the view exists, so its constructor already finds
    // them.
    controller->setClock(clock);
    controller->followReducedMotion(motion);
    auto* view = new MottoPopoverView(*controller, dragScrollTimers, clock, timers);
    // Moving the pointer leaves the controller where it is, so the view's reference stays valid.
    return MottoPanelView{view, std::move(controller)};
}

}  // namespace quillon
