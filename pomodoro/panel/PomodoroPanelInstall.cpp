/*
 * Builds the controller, connects its sound and motion sources, then creates the view on top of it
 * and returns both.
 */
#include "pomodoro/panel/PomodoroPanelInstall.h"

#include "pomodoro/panel/PomodoroPanelView.h"

namespace quillon {

PomodoroPanelInstallation installPomodoroPanel(PomodoroPanelInputs inputs) {
    auto controller = std::make_unique<PomodoroPanelController>(inputs.store, inputs.measurement, inputs.clock,
                                                                std::move(inputs.callbacks), std::move(inputs.calendar));
    controller->setSound(inputs.sound);
    controller->followReducedMotion(inputs.motion);
    // Guarded, so the view's check answers false once the motion source is gone.
    const QPointer<ReducedMotion> motion(inputs.motion);
    auto reduce = [motion] { return motion && motion->isReduced(); };
    // Holds a reference to the controller, which must therefore outlive it.
    auto* view = new PomodoroPanelView(*controller, reduce, inputs.clock, inputs.timers);
    return PomodoroPanelInstallation{view, std::move(controller)};
}

}  // namespace quillon
