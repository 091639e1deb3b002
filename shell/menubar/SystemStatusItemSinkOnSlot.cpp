/*
 * Forwards each call of the sink interface to the slot, item or button that currently belongs to
 * the system-status module. Nothing is cached between calls, so a call made while the slot is
 * absent is dropped, or answers false or 0. State written through the sink lives in those objects,
 * not in the sink.
 */
#include "shell/menubar/SystemStatusItemSinkOnSlot.h"

#include "platform/menubar/StatusButton.h"
#include "platform/menubar/StatusItem.h"
#include "shell/menubar/MenuBarSlot.h"
#include "shell/menubar/MenuBarSpacing.h"
#include "shell/menubar/MenuBarStatusItems.h"

namespace quillon {

namespace {

MenuBarSlot* systemSlot(MenuBarStatusItems& items) { return items.menuBar().slot(SettingsModule::systemStatus); }

}  // namespace

bool SystemStatusItemSinkOnSlot::isVisible() const {
    MenuBarSlot* slot = systemSlot(items_);
    return slot && slot->isVisible();
}

void SystemStatusItemSinkOnSlot::setVisible(bool visible) {
    MenuBarSlot* slot = systemSlot(items_);
    StatusItem* item = slot ? slot->statusItem() : nullptr;
    // Returning on an unchanged state keeps visibilityChanged() from being called when nothing
    // changed.
    if (!item || item->isVisible() == visible) return;
    item->setVisible(visible);
    // Hover is ended when the item goes away, and before visibilityChanged(), which therefore runs
    // with the item's new visibility and the hover already cleared.
    if (!visible) slot->nativeHoverChanged(false);
    slot->visibilityChanged();
}

bool SystemStatusItemSinkOnSlot::hasButton() const {
    MenuBarSlot* slot = systemSlot(items_);
    return slot && slot->button();
}

void SystemStatusItemSinkOnSlot::setAction(std::function<void()> action) {
    // The slot takes the only copy of the action, so the sink has none left to give to a slot that
    // replaces this one.
    if (MenuBarSlot* slot = systemSlot(items_)) slot->activate = std::move(action);
}

void SystemStatusItemSinkOnSlot::present(const StatusImage& image, double inkWidth, std::optional<double> locked) {
    if (MenuBarSlot* slot = systemSlot(items_)) MenuBarSpacing::show(image, inkWidth, *slot, locked);
}

void SystemStatusItemSinkOnSlot::presentSquare(const std::optional<StatusSquareForm>& form) {
    MenuBarSlot* slot = systemSlot(items_);
    if (StatusButton* button = slot ? slot->button() : nullptr) button->setSquareForm(form);
}

void SystemStatusItemSinkOnSlot::setToolTip(const QString& text) {
    MenuBarSlot* slot = systemSlot(items_);
    if (StatusButton* button = slot ? slot->button() : nullptr) button->setToolTip(text);
}

void SystemStatusItemSinkOnSlot::setAccessibilityLabel(const QString& text) {
    MenuBarSlot* slot = systemSlot(items_);
    if (StatusButton* button = slot ? slot->button() : nullptr) button->setAccessibilityLabel(text);
}

double SystemStatusItemSinkOnSlot::occupiedWidth() const {
    MenuBarSlot* slot = systemSlot(items_);
    StatusItem* item = slot ? slot->statusItem() : nullptr;
    // An item whose button is absent counts as taking no room, whatever length it has.
    if (!item || !slot->button()) return 0;
    return item->occupiedWidth();
}

}  // namespace quillon
