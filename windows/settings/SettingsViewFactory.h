#pragma once
// How the settings pages join the app: the entry point hands the delegate this
// factory (AppServices::makeSettingsView); every `openSettings` builds a new
// ModuleSettingsView on the requested page from the delegate's stores and players.
// The hooks of modules built elsewhere (diagnostics export, About page, sidebar
// update button) are given here once and passed to every view.
#include "shell/app/SettingsView.h"
#include "windows/settings/SettingsContext.h"

namespace quillon {

struct SettingsHooks {
    std::function<void(QWidget* parent)> exportDiagnostics;
    std::function<DiagnosticsActivity()> diagnosticsActivity;
    std::function<void(QObject* receiver, std::function<void()> changed)> watchDiagnostics;
    std::function<QWidget*(QWidget* parent)> makeAboutPage;
    std::function<QWidget*(QWidget* parent)> makeSidebarUpdateButton;
    // The music picker's dialogs; null: the real file and alert dialogs.
    MusicPickerDialogs* dialogs = nullptr;
};

// The context of a settings view over the delegate's stores, players and services.
SettingsContext settingsContext(QuillonTodoApp& delegate, const SettingsViewRequest& request, const SettingsHooks& hooks);

SettingsViewFactory settingsViewFactory(SettingsHooks hooks = {});

}  // namespace quillon
