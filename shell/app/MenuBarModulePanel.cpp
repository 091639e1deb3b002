/*
 * Chooses the panel options for each module and answers the questions that need the window's own
 * type or an anchor built from a status button.
 */
#include "shell/app/MenuBarModulePanel.h"

#include "shell/panel/MenuBarPanelWindow.h"
#include "shell/panel/PanelAnchor.h"

namespace quillon {

MenuBarModulePanel::MenuBarModulePanel(MenuBarPanelOptions options, MenuBarPanelServices services)
    : panel_(options, services) {}

MenuBarPanelOptions MenuBarModulePanel::optionsFor(SettingsModule module) {
    switch (module) {
    case SettingsModule::pomodoro: return {true, std::nullopt, false};
    case SettingsModule::quickLaunch: return {false, std::nullopt, false};
    case SettingsModule::systemStatus: return {false, 24.0, false};
    // Also catches a module added to the enum later, which then opens with these options until it
    // gets its own case.
    default: return {true, 24.0, true};  // to-dos and mottos
    }
}

QWidget* MenuBarModulePanel::window() const {
    return panel_.window();
}

QRectF MenuBarModulePanel::frame() const {
    return panel_.window()->frame();
}

std::optional<double> MenuBarModulePanel::maximumContentHeight(StatusButton* button, StatusBar* bar) const {
    // The anchor is a local, so the address passed on is valid only during this call.
    const StatusButtonAnchor anchor(button, bar);
    return panel_.maximumContentHeight(&anchor);
}

}  // namespace quillon
