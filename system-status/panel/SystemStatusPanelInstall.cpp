/*
 * Ties one popover view to the status store and the preferences. Signals from either lead to
 * refresh(), which gathers a full state, renders it and then checks the height. The view's intents
 * go the other way, as calls to the store, the host's callbacks or preference updates. A toggle,
 * move or drop is not drawn directly: it changes the preferences, whose change signal brings the
 * new configuration back through refresh(). Height reports stay silent until the view has first
 * appeared.
 */
#include "system-status/panel/SystemStatusPanelInstall.h"

#include <algorithm>

#include "platform/motion/ReducedMotion.h"
#include "preferences/PreferencesStore.h"
#include "system-status/icons/SystemCleanupSpinner.h"
#include "system-status/panel/SystemCleanupButton.h"
#include "system-status/panel/SystemStatusPopoverView.h"
#include "system-status/store/SystemStatusStore.h"

namespace quillon {

SystemStatusPanelDriver::SystemStatusPanelDriver(SystemStatusPopoverView& view, SystemStatusStore& store,
                                                 PreferencesStore& preferences, SystemStatusPanelCallbacks callbacks)
    : view_(&view), store_(store), preferences_(preferences), callbacks_(std::move(callbacks)) {
    view_->onAppear = [this] { appeared(); };
    view_->onQuickClean = [this] { store_.quickClean(preferences_.isEnglish()); };  // the language at the click
    view_->openSettings = [this] {
        if (callbacks_.openSettings) callbacks_.openSettings();
    };
    view_->onClose = [this] {
        if (callbacks_.close) callbacks_.close();
    };
    view_->onToggle = [this](SystemMetric metric) { toggle(metric); };
    view_->onMove = [this](SystemMetric metric, const std::vector<SystemMetric>& section, int step) {
        move(metric, section, step);
    };
    view_->onDragBegan = [this] {
        if (callbacks_.onDragBegan) callbacks_.onDragBegan();
    };
    view_->onRowDrag = [this](SystemMetric metric, const SystemStatusDragDestination& destination) {
        rowDrag(metric, destination);
    };
    connect(&store_, &SystemStatusStore::snapshotChanged, this, &SystemStatusPanelDriver::refresh);
    connect(&store_, &SystemStatusStore::cleanupChanged, this, &SystemStatusPanelDriver::refresh);
    connect(&store_, &SystemStatusStore::reclaimableChanged, this, &SystemStatusPanelDriver::refresh);
    connect(&store_, &SystemStatusStore::cleanupMessageChanged, this, &SystemStatusPanelDriver::refresh);
    connect(&preferences_, &PreferencesStore::valueChanged, this, &SystemStatusPanelDriver::refresh);
    // Fills the view before it is first shown. No height goes out yet, because reportedHeight_ is
    // still empty.
    refresh();
}

SystemStatusPanelDriver::~SystemStatusPanelDriver() {
    // The window may have destroyed the view first, which leaves the QPointer null. The store
    // connections need no unhooking here: they end with this QObject.
    if (!view_) return;
    view_->onAppear = nullptr;
    view_->onQuickClean = nullptr;
    view_->openSettings = nullptr;
    view_->onClose = nullptr;
    view_->onToggle = nullptr;
    view_->onMove = nullptr;
    view_->onDragBegan = nullptr;
    view_->onRowDrag = nullptr;
}

void SystemStatusPanelDriver::refresh() {
    if (!view_) return;
    SystemStatusPanelState state;
    state.configuration = preferences_.value().systemMetrics;
    state.snapshot = store_.snapshot();
    state.cleanup = store_.cleanup();
    state.reclaimable = store_.reclaimable();
    state.cleanupMessage = store_.cleanupMessage();
    state.english = preferences_.isEnglish();
    view_->render(state);
    reportHeightIfChanged();
}

void SystemStatusPanelDriver::appeared() {
    // Every appearance reports, even with the height unchanged, and asks for a cleanup scan.
    // Storing the value first means that a refresh triggered from inside the callback does not
    // report the same height again.
    reportedHeight_ = view_->naturalHeight();
    if (callbacks_.onHeightChange) callbacks_.onHeightChange(*reportedHeight_);
    store_.scanCleanup();
}

void SystemStatusPanelDriver::reportHeightIfChanged() {
    if (!view_ || !reportedHeight_) return;  // the first report comes when the view appears
    const double height = view_->naturalHeight();
    // Heights are sums of whole and half points, which a double holds exactly, so a plain
    // comparison is enough.
    if (height == *reportedHeight_) return;
    reportedHeight_ = height;
    if (callbacks_.onHeightChange) callbacks_.onHeightChange(height);
}

void SystemStatusPanelDriver::toggle(SystemMetric metric) {
    preferences_.update(
        [metric](Preferences& value) {
            auto& displayed = value.systemMetrics.displayed;
            // erase returns the number removed: 1 means the metric was shown and is now hidden, 0
            // means it was hidden and gets inserted.
            if (!displayed.erase(metric)) displayed.insert(metric);
        },
        QStringLiteral("toggle(_:)"));
}

void SystemStatusPanelDriver::move(SystemMetric metric, const std::vector<SystemMetric>& section, int step) {
    const auto found = std::find(section.begin(), section.end(), metric);
    if (found == section.end()) return;
    // Signed arithmetic lets a step of -1 from index 0 give -1, which the range check below
    // rejects; an unsigned index would wrap round.
    const long target = long(found - section.begin()) + step;
    if (target < 0 || target >= long(section.size())) return;
    const SystemMetric other = section[std::size_t(target)];
    preferences_.update(
        [metric, other](Preferences& value) {
            // The two are neighbours in their section but are swapped in the full order, so
            // metrics of the other section lying between them stay put. With cpu, gpu, memory and
            // gpu hidden, moving cpu by 1 gives memory, gpu, cpu.
            auto& order = value.systemMetrics.order;
            const auto a = std::find(order.begin(), order.end(), metric);
            const auto b = std::find(order.begin(), order.end(), other);
            if (a != order.end() && b != order.end()) std::iter_swap(a, b);
        },
        QStringLiteral("move(_:in:by:)"));
}

void SystemStatusPanelDriver::rowDrag(SystemMetric metric, const SystemStatusDragDestination& destination) {
    preferences_.update(
        [metric, destination](Preferences& value) {
            value.systemMetrics.move(metric, destination.before, destination.displayed);
        },
        QStringLiteral("rowDrag(_:)"));
}

SystemStatusPanel installSystemStatusPanel(SystemStatusStore& store, PreferencesStore& preferences,
                                           SystemStatusPanelCallbacks callbacks, ReducedMotion* motion,
                                           const Clock& clock, TimerSource& timers) {
    SystemStatusPanel panel;
    panel.view = new SystemStatusPopoverView(clock, timers);
    panel.driver = std::make_unique<SystemStatusPanelDriver>(*panel.view, store, preferences, std::move(callbacks));
    if (motion) {
        SystemCleanupSpinner* spinner = panel.view->cleanupButton()->spinner();
        // Takes the current setting once, then follows changes. With the spinner as the receiver,
        // Qt drops the connection when the spinner is destroyed.
        spinner->setReduceMotion(motion->isReduced());
        QObject::connect(motion, &ReducedMotion::reducedChanged, spinner, &SystemCleanupSpinner::setReduceMotion);
    }
    return panel;
}

}  // namespace quillon
