#pragma once
// The builders of the settings window's pages, one per file. Each builds its page
// in one language from the window's context; the window rebuilds it when the
// language changes and refreshes it whenever a store or player it shows publishes.
#include <functional>
#include <vector>

#include "quick-launch/browser/QuickLaunchBrowser.h"
#include "windows/settings/SettingsContext.h"
#include "windows/settings/SettingsPage.h"

namespace quillon {

struct SettingsPageInputs {
    SettingsContext& context;
    bool english = false;
    // Moves the window to another page (recorded in its history).
    std::function<void(SettingsModule)> navigate;
    // The installed browsers, system default not included (the Quick Launch page).
    std::vector<QuickLaunchBrowser> browsers;
};

SettingsPage* buildGeneralPage(const SettingsPageInputs& inputs);
SettingsPage* buildMenuBarPage(const SettingsPageInputs& inputs);
SettingsPage* buildTodoPage(const SettingsPageInputs& inputs);
SettingsPage* buildPomodoroPage(const SettingsPageInputs& inputs);
SettingsPage* buildMottoPage(const SettingsPageInputs& inputs);
SettingsPage* buildQuickLaunchPage(const SettingsPageInputs& inputs);
SettingsPage* buildSystemStatusPage(const SettingsPageInputs& inputs);
SettingsPage* buildAboutPage(const SettingsPageInputs& inputs);

// The page of `module`.
SettingsPage* buildSettingsPage(SettingsModule module, const SettingsPageInputs& inputs);

}  // namespace quillon
