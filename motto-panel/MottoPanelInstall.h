#pragma once
// The motto panel as the application delegate installs it. Built once when launching
// has finished: the controller that drives the panel from the motto store, and its
// content view, which the delegate wraps in the shared PanelHost and hosts in the motto
// panel window at width 404. The delegate keeps `driver` until the window and its view
// are gone, and drops it before the store.
#include <QObject>
#include <QWidget>
#include <memory>

#include "motto-panel/MottoPanelController.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Timer.h"

namespace quillon {

class MenuBarPanelSizing;
class MottoStore;
class ReducedMotion;

struct MottoPanelView {
    QWidget* view = nullptr;
    std::unique_ptr<MottoPanelController> driver;
};

// `sizing` is the motto panel's (natural 352, maximum 640 at first); `dragScrollTimers`
// make the 0.1 s auto-scroll timer of a row drag; `motion` (may be null) is followed for
// reduced motion; the toast slides on `clock` and `timers`. All must outlive the view.
MottoPanelView installMottoPanel(MottoStore& store, MenuBarPanelSizing& sizing, MottoPanelLinks links,
                                 TimerSource& dragScrollTimers, ReducedMotion* motion,
                                 const Clock& clock = SystemClock::shared(),
                                 TimerSource& timers = QtTimerSource::shared());

}  // namespace quillon
