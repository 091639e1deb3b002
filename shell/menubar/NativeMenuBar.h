#pragma once
// Every status item the app puts into the menu bar: its own item and one item per
// module in the configured order, each wrapped in a MenuBarSlot. It binds the items'
// clicks to the owner's actions, records pointer entry and exit, finds the module
// under a screen point, and turns a Ctrl-drag in the bar into a new module order for
// the owner to save: a bar that reports a reordering itself is followed through that
// event; on any other bar a 0.1 s watch of the pointer and the item frames finds it.
//
// Autosave names (the keys the bar remembers places under): the prefix followed by
// "App", by "Module-" and the module's case name, or by "Shortcut-" and a pinned
// shortcut's upper-case UUID. The app uses the prefix "Quillon".
//
// One per process, GUI thread only. Screen points and frames are y-up (see
// StatusItemHoverRegion); the bar's own geometry is converted through its adapter.
#include <QMetaObject>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QUuid>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Timer.h"
#include "preferences/SettingEnums.h"
#include "shell/menubar/MenuBarDiagnostics.h"
#include "shell/menubar/MenuBarNativeOrder.h"
#include "shell/menubar/MenuBarSlot.h"

namespace quillon {

class StatusBar;

class NativeMenuBar {
public:
    using Order = std::vector<SettingsModule>;

    static constexpr double kOrderWatchInterval = 0.1;
    // An invalid anchor of one module is recorded at most once in this many seconds.
    static constexpr double kAnchorLogInterval = 30;
    // The preferences event under which the owner saves a Ctrl-dragged order.
    static inline const QString kNativeOrderEvent = QStringLiteral("menuBar.nativeOrder");

    NativeMenuBar(StatusBar& bar, QString autosavePrefix, const Clock& clock = SystemClock::shared(),
                  TimerSource& timers = QtTimerSource::shared(), MenuBarDiagnostics diagnostics = sharedLogDiagnostics());
    // Removes every item (as remove() does).
    ~NativeMenuBar();
    NativeMenuBar(const NativeMenuBar&) = delete;
    NativeMenuBar& operator=(const NativeMenuBar&) = delete;

    QString appAutosaveName() const;
    QString moduleAutosaveName(SettingsModule module) const;
    QString shortcutAutosaveName(const QUuid& shortcut) const;

    // Creates or keeps the module items and binds their clicks. A new order removes
    // every module item and creates new ones from the last module to the first (so
    // the bar, which puts new items on the left, shows them in `order`), after the
    // app's own item, which the first non-empty order creates once. The same order
    // keeps every item and only binds the actions again. Starts following the order
    // (the bar's reorder event, else the 0.1 s watch).
    void configure(const Order& order, std::function<void(SettingsModule)> toggle, std::function<void()> settings);

    // The visible items from left to right as configured: the modules, then the app's item.
    std::vector<MenuBarSlot*> orderedSlots() const;

    // Removes every item once and stops the order watch; called at termination.
    void remove();

    const Order& moduleOrder() const { return moduleOrder_; }
    // The module's item, or null; valid until a configure with another order.
    MenuBarSlot* slot(SettingsModule module) const;
    MenuBarSlot* app() const { return app_.get(); }
    StatusBar& bar() const { return bar_; }

    // Told of a Ctrl-dragged order (already in moduleOrder()); answers whether it was
    // saved. A refusal puts the previous order back.
    std::function<bool(const Order&)> nativeOrderChanged = [](const Order&) { return false; };
    // The pointer entered (true) or left (false) a module's item.
    std::function<void(SettingsModule, bool)> moduleHoverChanged = [](SettingsModule, bool) {};

    // The module whose item is under `point` (y-up), pinned shortcuts and the app's
    // item never. With `requiringNativeHover` only the item the pointer last entered
    // counts. An item that cannot anchor a panel is skipped and recorded as
    // "menubar.anchor_rejected" with its anchor fields and the reason, at most once
    // per module every 30 s of uptime.
    std::optional<SettingsModule> module(QPointF point, bool requiringNativeHover);
    // The module item the pointer is over, by the items' enter and exit reports.
    MenuBarSlot* nativeHoveredSlot() const { return nativeHoveredSlot_.data(); }

    // One tick of the order watch: reads the mouse buttons (and, with a button held,
    // the modifiers); item frames are read only while a drag is under way.
    void observeNativeOrder();
    // The watch's state machine with the system queries taken out.
    void observeNativeOrder(const MenuBarNativeOrder::Frames& frames, bool commandDragging, bool mouseDown, double now);
    const MenuBarNativeOrder& nativeOrderState() const { return nativeOrderState_; }
    bool isWatchingOrder() const { return orderTimer_ != nullptr || followsBarOrder(); }
    bool isPollingOrder() const { return orderTimer_ != nullptr; }
    // The bar reported a reordering: the visible modules' new places are taken over.
    void adoptBarOrder();

private:
    void bind(SettingsModule module, MenuBarSlot& slot, const std::function<void(SettingsModule)>& toggle);
    void hoverChanged(SettingsModule module, MenuBarSlot* slot, bool inside);
    MenuBarNativeOrder::Frames currentFrames() const;
    std::optional<QRectF> screenFrameOfWindow(const MenuBarSlot& slot) const;
    void startFollowingOrder();
    bool followsBarOrder() const { return static_cast<bool>(reorderConnection_); }
    void commitOrder(const Order& order);

    StatusBar& bar_;
    QString autosavePrefix_;
    const Clock& clock_;
    TimerSource& timers_;
    MenuBarDiagnostics diagnostics_;

    std::map<SettingsModule, std::unique_ptr<MenuBarSlot>> modules_;
    std::unique_ptr<MenuBarSlot> app_;
    Order moduleOrder_;
    MenuBarNativeOrder nativeOrderState_;
    std::unique_ptr<Timer> orderTimer_;
    QMetaObject::Connection reorderConnection_;
    QPointer<MenuBarSlot> nativeHoveredSlot_;
    std::map<SettingsModule, double> lastInvalidAnchorLog_;  // uptime of the last record
};

}  // namespace quillon
