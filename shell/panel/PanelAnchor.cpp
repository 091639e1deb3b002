/*
 * Turns a status button into a panel position by asking statusItemAnchor afresh on each call, so
 * the place follows the button as it moves.
 */
#include "shell/panel/PanelAnchor.h"

#include "platform/menubar/StatusBar.h"
#include "platform/menubar/StatusButton.h"
#include "shell/menubar/StatusItemAnchor.h"

namespace quillon {

StatusButtonAnchor::StatusButtonAnchor(StatusButton* button, StatusBar* bar) : button_(button), bar_(bar) {}

std::optional<PanelAnchorPlace> StatusButtonAnchor::place() const {
    // Both QPointers become null when their objects are destroyed, which ends here as no place.
    if (!button_ || !bar_) return std::nullopt;
    const std::optional<StatusItemAnchor> anchor = statusItemAnchor(button_.data(), *bar_);
    if (!anchor) return std::nullopt;
    return PanelAnchorPlace{anchor->rect, anchor->screen, bar_->coordinates(), anchor->isTrayAnchor()};
}

void StatusButtonAnchor::setHighlighted(bool on) {
    if (button_) button_->setHighlighted(on);
}

}  // namespace quillon
