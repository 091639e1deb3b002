// The motto panel in the app: built by the factory the entry point hands in, hosted
// in the motto panel window at width 404, sized from the motto view's natural height
// and the room under the motto item.
#include "shell/app/ModulePanel.h"
#include "shell/app/QuillonTodoApp.h"
#include "ui-kit/panel/PanelHost.h"

namespace quillon {

void QuillonTodoApp::configureMottoPanel() {
    ModulePanel* motto = panel(SettingsModule::motto);
    if (!motto || !services_.makeMottoPanelView) return;
    ModulePanelView built = services_.makeMottoPanelView(*this);
    if (!built.view) return;
    mottoPanelDriver_ = std::move(built.driver);
    configure(SettingsModule::motto, *motto, panelSize(SettingsModule::motto),
              new PanelHost(*services_.style, built.view));
}

void QuillonTodoApp::closeMottoPanel() {
    if (ModulePanel* motto = panel(SettingsModule::motto)) motto->performClose();
}

void QuillonTodoApp::resizeMottoPanelForContentChange(bool reduceMotion) {
    if (ModulePanel* motto = panel(SettingsModule::motto)) {
        motto->resizeForContentChange(panelSize(SettingsModule::motto), reduceMotion);
    }
}

void QuillonTodoApp::freezeMottoPanel() {
    if (ModulePanel* motto = panel(SettingsModule::motto)) motto->freezeFrameUntilClose();
}

void QuillonTodoApp::prepareMottoHeight(StatusButton* button) {
    ModulePanel* motto = panel(SettingsModule::motto);
    if (!motto) return;
    if (const std::optional<double> maximum = motto->maximumContentHeight(button, services_.statusBar)) {
        mottoSizing_.setMaximumHeight(std::max(*maximum, 1.0));
    }
}

}  // namespace quillon
