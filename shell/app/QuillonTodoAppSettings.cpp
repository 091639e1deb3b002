// The settings window's content and the login item: the content comes from the
// factory the entry point hands in (the windows module builds it); the login item
// is read and changed for the system integration.
#include "platform/session/autostart/LoginItem.h"
#include "reminders/system/SystemIntegration.h"
#include "shell/app/QuillonTodoApp.h"
#include "shell/app/SettingsWindow.h"
#include "shell/app/WelcomeFlow.h"

namespace quillon {

void QuillonTodoApp::installSettingsContent(SettingsModule page) {
    if (!settingsWindow_ || !services_.makeSettingsView) return;
    SettingsViewRequest request;
    request.page = page;
    // The About page offers the welcome again. A welcome that sent the user here is
    // waiting: "Back to Welcome" closes the window, and that close brings it back.
    if (welcome_) request.showWelcome = [this] { showWelcome(); };
    if (welcome_ && welcome_->resumesAfterSettings()) request.returnToWelcome = [this] { settingsWindow_->close(); };
    settingsWindow_->setContent(services_.makeSettingsView(*this, request));
}

std::function<bool()> QuillonTodoApp::loginItemReader() const {
    LoginItem* item = services_.loginItem;
    if (!item) return {};
    return [item] { return item->isEnabled(); };
}

void QuillonTodoApp::configureLoginItem() {
    LoginItem* item = services_.loginItem;
    if (!system_ || !item) return;
    system_->setLoginItemChange([item](bool enabled) { return item->setEnabled(enabled); });
}

}  // namespace quillon
