/*
 * Gathers the delegate's stores, players and services, the request's callbacks and the hooks into
 * one context, and wraps that step in a factory for settings views. The context is filled anew for
 * each view, so it reflects the delegate at the time of the call.
 */
#include "windows/settings/SettingsViewFactory.h"

#include "platform/menubar/StatusBar.h"
#include "shell/app/QuillonTodoApp.h"
#include "windows/settings/ModuleSettingsView.h"

namespace quillon {

SettingsContext settingsContext(QuillonTodoApp& delegate, const SettingsViewRequest& request, const SettingsHooks& hooks) {
    SettingsContext context;
    // The context borrows these objects by address, so the delegate's stores and players must
    // outlive every view built on it.
    context.preferences = &delegate.preferences();
    context.mottos = &delegate.mottos();
    context.system = delegate.systemIntegration();
    context.pomodoroSound = &delegate.pomodoroSound();
    context.todoSound = &delegate.todoSound();
    context.log = delegate.services().log;
    context.workspace = delegate.services().workspace;
    context.dialogs = hooks.dialogs;
    context.runsFromBundle = delegate.services().runsFromBundle;
    // Only a bar that knows its items' places (not a tray) lets them be dragged.
    if (const StatusBar* bar = delegate.services().statusBar) context.barReordersByDrag = bar->reportsGeometry();
    context.showWelcome = request.showWelcome;
    context.returnToWelcome = request.returnToWelcome;
    context.exportDiagnostics = hooks.exportDiagnostics;
    context.diagnosticsActivity = hooks.diagnosticsActivity;
    context.watchDiagnostics = hooks.watchDiagnostics;
    context.makeAboutPage = hooks.makeAboutPage;
    context.makeSidebarUpdateButton = hooks.makeSidebarUpdateButton;
    return context;
}

SettingsViewFactory settingsViewFactory(SettingsHooks hooks) {
    // The hooks are captured by value, so the factory does not depend on the caller's copy. Their
    // dialogs member is only a pointer, and its target must live as long as the views use it.
    return [hooks](QuillonTodoApp& delegate, const SettingsViewRequest& request) -> QWidget* {
        return new ModuleSettingsView(settingsContext(delegate, request, hooks), request.page);
    };
}

}  // namespace quillon
