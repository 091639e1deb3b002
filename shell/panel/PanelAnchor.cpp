#include "shell/panel/PanelAnchor.h"

#include "platform/menubar/StatusBar.h"
#include "platform/menubar/StatusButton.h"

namespace quillon {

StatusButtonAnchor::StatusButtonAnchor(StatusButton* button, StatusBar* bar) : button_(button), bar_(bar) {}

std::optional<PanelAnchorPlace> StatusButtonAnchor::place() const {
    if (!button_ || !bar_) return std::nullopt;
    const std::optional<StatusItemWindow> window = button_->window();
    if (!window || !window->screen) return std::nullopt;
    const std::optional<QRectF> rect = button_->convertToScreen(button_->bounds());
    if (!rect) return std::nullopt;
    return PanelAnchorPlace{*rect, *window->screen, bar_->coordinates()};
}

void StatusButtonAnchor::setHighlighted(bool on) {
    if (button_) button_->setHighlighted(on);
}

}  // namespace quillon
