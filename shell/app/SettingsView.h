#pragma once
// How the settings pages join the application delegate (the shell cannot link the
// windows module that builds them): the entry point hands the delegate a factory,
// called on every `openSettings`, that builds the settings window's content for the
// requested page from the delegate's stores and players. The settings window
// (SettingsWindow) owns what it returns, replacing the previous content, so each
// opening starts with a fresh page history.
#include <QWidget>
#include <functional>

#include "preferences/SettingEnums.h"

namespace quillon {

class QuillonTodoApp;

struct SettingsViewRequest {
    SettingsModule page = SettingsModule::general;
    // Shows the welcome window (the About page offers it); may be empty.
    std::function<void()> showWelcome;
    // Set only while the welcome flow waits for the settings to close: the toolbar
    // then offers "Back to Welcome", which runs it.
    std::function<void()> returnToWelcome;
};

using SettingsViewFactory = std::function<QWidget*(QuillonTodoApp& delegate, const SettingsViewRequest& request)>;

}  // namespace quillon
