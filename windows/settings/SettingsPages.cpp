/*
 * Picks the builder that belongs to a module, then gives the finished page its picker labels. The
 * order matters, because labelling searches the page's widget tree for rows.
 */
#include "windows/settings/SettingsPages.h"

#include "windows/settings/SettingsPickerLabels.h"

namespace quillon {

namespace {

SettingsPage* buildPage(SettingsModule module, const SettingsPageInputs& inputs) {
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
    // Reached only by a value that matches no case, such as one cast from an integer.
    return buildGeneralPage(inputs);
}

}  // namespace

SettingsPage* buildSettingsPage(SettingsModule module, const SettingsPageInputs& inputs) {
    SettingsPage* page = buildPage(module, inputs);
    // Rows added to the page after this call would have to be labelled separately.
    labelPickers(*page);
    return page;
}

}  // namespace quillon
