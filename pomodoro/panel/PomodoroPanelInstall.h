#pragma once
// The Pomodoro panel as the application installs it: the view for the panel
// window (the shell wraps it in its PanelHost) and the controller that drives it
// from the store, which the shell keeps until the window and its view are gone
// and drops before the stores.
//
// The shell, once launching has finished:
//   PomodoroPanelCallbacks callbacks;
//   callbacks.openSettings = [&] { delegate.openSettings(SettingsModule::pomodoro); };
//   callbacks.close = [&] { /* close the Pomodoro panel */ };
//   callbacks.onHeightChange = [&](double h) { /* content height = ceil(h); resize when it differs */ };
//   callbacks.onHeightTransition = [&](const PomodoroPanelResize& r) {
//       /* content height = ceil(r.height); MenuBarPanel::animateSize to it over r.duration with a
//          PanelResizeContent built from r (see PomodoroPanelResize.h), calling r.update and r.completion */ };
//   callbacks.isPresented = [&] { return /* the Pomodoro panel window is visible */; };
//   auto panel = installPomodoroPanel({store, &pomodoroSound, measurement, clock, timers,
//                                      &ReducedMotion::system(), callbacks});
// and before opening the panel: content height = measurement.panelHeight(store.state().session.has_value()).
#include <QObject>
#include <QWidget>
#include <memory>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Timer.h"
#include "pomodoro/panel/PomodoroPanelController.h"

namespace quillon {

class ModuleSoundPlayer;
class PomodoroPanelView;

using PomodoroPanelCallbacks = PomodoroPanelController::Callbacks;

struct PomodoroPanelInputs {
    PomodoroStore& store;
    ModuleSoundPlayer* sound = nullptr;         // the module's alert player; may be null
    PomodoroHeightMeasurement& measurement;    // the application's one instance
    const Clock& clock;
    TimerSource& timers;
    ReducedMotion* motion = nullptr;            // followed for reduced motion; may be null
    PomodoroPanelCallbacks callbacks;
    DayCalendar calendar = DayCalendar();
};

struct PomodoroPanelInstallation {
    PomodoroPanelView* view = nullptr;           // owned by whoever hosts it
    std::unique_ptr<PomodoroPanelController> driver;
};

PomodoroPanelInstallation installPomodoroPanel(PomodoroPanelInputs inputs);

}  // namespace quillon
