#include "windows/settings/SettingsPages.h"

namespace quillon {

SettingsPage* buildSettingsPage(SettingsModule module, const SettingsPageInputs& inputs) {
    switch (module) {
    case SettingsModule::general: return buildGeneralPage(inputs);
    case SettingsModule::menuBar: return buildMenuBarPage(inputs);
    case SettingsModule::todo: return buildTodoPage(inputs);
    case SettingsModule::pomodoro: return buildPomodoroPage(inputs);
    case SettingsModule::motto: return buildMottoPage(inputs);
    case SettingsModule::quickLaunch: return buildQuickLaunchPage(inputs);
    case SettingsModule::systemStatus: return buildSystemStatusPage(inputs);
    case SettingsModule::about: return buildAboutPage(inputs);
    }
    return buildGeneralPage(inputs);
}

}  // namespace quillon
