/*
 * Owns the app's slot and the module slots, and keeps moduleOrder_ as the order they are meant to
 * stand in. configure() builds and binds the slots, then starts one of two ways of following a
 * drag: the bar's reorder signal or a repeating timer. Both end in commitOrder(), which asks the
 * owner to save the order and falls back to the previous one when refused. Hover reports from the
 * slots set nativeHoveredSlot_, which module() can require when it looks up the item under a
 * point.
 */
#include "shell/menubar/NativeMenuBar.h"

#include "platform/foundation/Uuid.h"
#include "platform/menubar/StatusBar.h"
#include "platform/menubar/StatusButton.h"
#include "shell/menubar/StatusItemHoverRegion.h"

namespace quillon {

namespace {

const QString kHoverEntered = QStringLiteral("menubar.hover_entered");
const QString kHoverExited = QStringLiteral("menubar.hover_exited");
const QString kAnchorRejected = QStringLiteral("menubar.anchor_rejected");

}  // namespace

NativeMenuBar::NativeMenuBar(StatusBar& bar, QString autosavePrefix, const Clock& clock, TimerSource& timers,
                             MenuBarDiagnostics diagnostics)
    : bar_(bar),
      autosavePrefix_(std::move(autosavePrefix)),
      clock_(clock),
      timers_(timers),
      diagnostics_(std::move(diagnostics)) {
    // An empty handler becomes one that does nothing, so the later calls need no check.
    if (!diagnostics_) diagnostics_ = [](const QString&, const QString&, const LogFields&) {};
}

NativeMenuBar::~NativeMenuBar() {
    remove();
}

QString NativeMenuBar::appAutosaveName() const {
    return autosavePrefix_ + QStringLiteral("App");
}

QString NativeMenuBar::moduleAutosaveName(SettingsModule module) const {
    return autosavePrefix_ + QStringLiteral("Module-") + caseName(module);
}

QString NativeMenuBar::shortcutAutosaveName(const QUuid& shortcut) const {
    return autosavePrefix_ + QStringLiteral("Shortcut-") + uuidString(shortcut);
}

void NativeMenuBar::configure(const Order& order, std::function<void(SettingsModule)> toggle,
                              std::function<void()> settings) {
    // An empty order given before any other equals the initial moduleOrder_, so nothing is built
    // and app_ stays null.
    if (order != moduleOrder_) {
        for (auto& [module, slot] : modules_) {
            slot->remove();
            // A slot may be dropped from inside one of its own callbacks; it goes
            // once that callback has returned.
            slot.release()->deleteLater();
        }
        modules_.clear();
        if (!app_) app_ = std::make_unique<MenuBarSlot>(bar_, appAutosaveName());
        moduleOrder_ = order;
        // A drag seen on the old items must not be completed against the frames of the new ones.
        nativeOrderState_ = MenuBarNativeOrder{};
        for (auto module = order.rbegin(); module != order.rend(); ++module) {
            // A module listed twice gets a single slot, at the place of its last mention because
            // the loop runs backwards: A, B, A creates A, then B.
            if (modules_.count(*module)) continue;
            modules_[*module] = std::make_unique<MenuBarSlot>(bar_, moduleAutosaveName(*module));
        }
    }
    // Kept slots are bound again too, since each one holds its own copy of the toggle from the
    // configure call that bound it.
    for (SettingsModule module : order) {
        if (MenuBarSlot* found = slot(module)) bind(module, *found, toggle);
    }
    if (app_) app_->activate = settings ? std::move(settings) : [] {};
    startFollowingOrder();
}

void NativeMenuBar::startFollowingOrder() {
    // configure() comes here each time, so a running timer or a live connection must not be
    // doubled.
    if (orderTimer_ || followsBarOrder()) return;
    // A bar without item frames (the tray) has no order a drag could change: nothing to watch.
    if (!bar_.reportsGeometry()) return;
    if (bar_.reportsReordering()) {
        // The bar tells us when items moved; nothing needs to wake up in between.
        reorderConnection_ = QObject::connect(&bar_, &StatusBar::itemsReordered, [this] { adoptBarOrder(); });
        return;
    }
    orderTimer_ = timers_.makeTimer();
    orderTimer_->setCallback([this] { observeNativeOrder(); });
    orderTimer_->start(kOrderWatchInterval, true);
}

void NativeMenuBar::adoptBarOrder() {
    // Only visible modules are collected, as a hidden item's place says nothing about what the
    // user dragged. The partial order is then merged into the full one; no merge, or one equal to
    // the current order, saves nothing.
    Order leftToRight;
    for (StatusItem* item : bar_.orderedItems()) {
        for (const auto& [module, slot] : modules_) {
            if (slot->statusItem() == item && slot->isVisible()) leftToRight.push_back(module);
        }
    }
    const std::optional<Order> merged = MenuBarNativeOrder::permuting(moduleOrder_, leftToRight);
    if (merged && *merged != moduleOrder_) commitOrder(*merged);
}

void NativeMenuBar::bind(SettingsModule module, MenuBarSlot& slot, const std::function<void(SettingsModule)>& toggle) {
    slot.activate = [toggle, module] {
        if (toggle) toggle(module);
    };
    // The slot is held weakly because it is deleted later than its removal, and a report arriving
    // after that must not reach a dead object.
    slot.nativeHoverChanged = [this, module, weak = QPointer<MenuBarSlot>(&slot)](bool inside) {
        if (weak) hoverChanged(module, weak.data(), inside);
    };
}

void NativeMenuBar::hoverChanged(SettingsModule module, MenuBarSlot* slot, bool inside) {
    if (inside) {
        // When the pointer goes from A to B, B's enter may be reported before A's exit. The exit
        // therefore clears the hovered slot only if it is still A; otherwise it would wipe out B.
        nativeHoveredSlot_ = slot;
    } else if (nativeHoveredSlot_ == slot) {
        nativeHoveredSlot_ = nullptr;
    }
    const QPointF pointer = bar_.coordinates().toYUp(bar_.mouseLocation());
    diagnostics_(caseName(module), inside ? kHoverEntered : kHoverExited, slot->anchorDiagnosticFields(pointer));
    moduleHoverChanged(module, inside);
}

std::vector<MenuBarSlot*> NativeMenuBar::orderedSlots() const {
    std::vector<MenuBarSlot*> visible;
    for (SettingsModule module : moduleOrder_) {
        MenuBarSlot* found = slot(module);
        if (found && found->isVisible()) visible.push_back(found);
    }
    if (app_ && app_->isVisible()) visible.push_back(app_.get());
    return visible;
}

void NativeMenuBar::remove() {
    orderTimer_.reset();
    QObject::disconnect(reorderConnection_);
    // An empty connection makes followsBarOrder() false, so a later configure() can start
    // following again. The slots themselves stay in modules_ and app_, and slot() still finds them
    // after removal.
    reorderConnection_ = {};
    nativeOrderState_ = MenuBarNativeOrder{};
    for (auto& [module, slot] : modules_) slot->remove();
    if (app_) app_->remove();
}

MenuBarSlot* NativeMenuBar::slot(SettingsModule module) const {
    const auto found = modules_.find(module);
    return found == modules_.end() ? nullptr : found->second.get();
}

std::optional<QRectF> NativeMenuBar::screenFrameOfWindow(const MenuBarSlot& slot) const {
    const StatusButton* button = slot.button();
    const std::optional<StatusItemWindow> window = button ? button->window() : std::nullopt;
    // Without a window on a known screen there is nothing to compare the item with, and
    // currentFrames() leaves such an item out.
    if (!window || !window->screen) return std::nullopt;
    return bar_.coordinates().toYUp(window->screen->frame);
}

std::optional<SettingsModule> NativeMenuBar::module(QPointF point, bool requiringNativeHover) {
    for (SettingsModule module : moduleOrder_) {
        MenuBarSlot* found = slot(module);
        if (!found) continue;
        if (requiringNativeHover && found != nativeHoveredSlot_) continue;
        const std::optional<QRectF> frame = found->screenFrame();
        if (!frame) continue;
        if (const std::optional<QString> reason = found->menuBarAnchorRejection()) {
            // The limit covers only the record; the item is skipped either way. After a record at
            // uptime 100, a rejection at 129 is left out and one at 130 is recorded again. Each
            // module has its own time, so one bad item does not hide another's record.
            const double now = clock_.uptime();
            const auto last = lastInvalidAnchorLog_.find(module);
            if (last != lastInvalidAnchorLog_.end() && now - last->second < kAnchorLogInterval) continue;
            lastInvalidAnchorLog_[module] = now;
            LogFields fields = found->anchorDiagnosticFields(point);
            fields[QStringLiteral("reason")] = *reason;
            diagnostics_(caseName(module), kAnchorRejected, fields);
            continue;
        }
        if (StatusItemHoverRegion::containsPointer(point, *frame, screenFrameOfWindow(*found), found->menuBarHeight())) {
            return module;
        }
    }
    return std::nullopt;
}

MenuBarNativeOrder::Frames NativeMenuBar::currentFrames() const {
    MenuBarNativeOrder::Frames frames;
    for (const auto& [module, slot] : modules_) {
        const std::optional<QRectF> frame = slot->screenFrame();
        if (!frame) continue;
        const std::optional<QRectF> screen = screenFrameOfWindow(*slot);
        // A frame counts only when its centre lies on the screen of its own window, so an item
        // placed elsewhere cannot upset the order read from the frames.
        if (!screen || !StatusItemHoverRegion::rectContains(*screen, frame->center())) continue;
        frames[module] = *frame;
    }
    return frames;
}

void NativeMenuBar::observeNativeOrder() {
    const bool mouseDown = bar_.pressedMouseButtons() != Qt::NoButton;
    const bool commandDragging = mouseDown && bar_.modifierFlags().testFlag(Qt::ControlModifier);
    // A tick normally ends here, before frames are read. While a drop is awaited it must go on
    // after the button or Ctrl is released, or the order dragged so far would never be settled.
    if (!commandDragging && !nativeOrderState_.awaitingDrop) return;
    observeNativeOrder(currentFrames(), commandDragging, mouseDown, clock_.uptime());
}

void NativeMenuBar::observeNativeOrder(const MenuBarNativeOrder::Frames& frames, bool commandDragging, bool mouseDown,
                                       double now) {
    const std::optional<Order> merged = nativeOrderState_.observe(moduleOrder_, frames, commandDragging, mouseDown, now);
    if (merged) commitOrder(*merged);
}

void NativeMenuBar::commitOrder(const Order& order) {
    // The new order is set before the owner is asked, so a configure() with that same order from
    // inside the callback finds it unchanged and keeps the slots. When the owner refuses or no
    // handler is set, the copy restores the old order.
    const Order previous = moduleOrder_;
    moduleOrder_ = order;
    if (!nativeOrderChanged || !nativeOrderChanged(order)) moduleOrder_ = previous;
}

}  // namespace quillon
