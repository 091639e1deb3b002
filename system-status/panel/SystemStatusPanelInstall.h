#pragma once
// The system-status panel as the application shell installs it: one call builds the
// panel's content widget and the driver that keeps it in step with the status store
// and the preferences, with the host's callbacks wired in.
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Timer.h"
#include "preferences/SystemMetric.h"
#include "system-status/panel/SystemStatusPopoverView.h"

namespace quillon {

class PreferencesStore;
class ReducedMotion;
class SystemStatusStore;

struct SystemStatusPanelCallbacks {
    // The panel's natural height, on appearing and whenever it changes afterwards.
    std::function<void(double height)> onHeightChange;
    // Escape in the panel.
    std::function<void()> close;
    // The settings window's system-status page.
    std::function<void()> openSettings;
    // A row drag began: the owner freezes the panel's frame until it closes.
    std::function<void()> onDragBegan;
};

// Connects the view to the stores: renders every published change, writes the row
// menus' changes through the preferences gate, starts scans and cleans.
class SystemStatusPanelDriver final : public QObject {
    Q_OBJECT

public:
    SystemStatusPanelDriver(SystemStatusPopoverView& view, SystemStatusStore& store, PreferencesStore& preferences,
                            SystemStatusPanelCallbacks callbacks);
    // Unhooks the view's intents, which call back into the driver.
    ~SystemStatusPanelDriver() override;

    // Shows or hides a metric in the menu bar ("toggle(_:)").
    void toggle(SystemMetric metric);
    // Exchanges the metric with its neighbour `step` places away in its section
    // ("move(_:in:by:)"); nothing is written when that leaves the section.
    void move(SystemMetric metric, const std::vector<SystemMetric>& section, int step);
    // Moves the dropped metric to its destination ("rowDrag(_:)"), also onto its own place.
    void rowDrag(SystemMetric metric, const SystemStatusDragDestination& destination);
    void refresh();

private:
    void appeared();
    void reportHeightIfChanged();

    QPointer<SystemStatusPopoverView> view_;  // the panel window owns it
    SystemStatusStore& store_;
    PreferencesStore& preferences_;
    SystemStatusPanelCallbacks callbacks_;
    std::optional<double> reportedHeight_;
};

struct SystemStatusPanel {
    // The panel window's content (404 wide); the host wraps it and the window owns it.
    SystemStatusPopoverView* view = nullptr;
    // Kept by the host while the view lives, dropped before the stores.
    std::unique_ptr<SystemStatusPanelDriver> driver;
};

// All references must outlive the driver. `clock` and `timers` drive the Quick Clean
// spinner, which stands still while `motion` (may be null) asks for reduced motion.
SystemStatusPanel installSystemStatusPanel(SystemStatusStore& store, PreferencesStore& preferences,
                                           SystemStatusPanelCallbacks callbacks, ReducedMotion* motion = nullptr,
                                           const Clock& clock = SystemClock::shared(),
                                           TimerSource& timers = QtTimerSource::shared());

}  // namespace quillon
