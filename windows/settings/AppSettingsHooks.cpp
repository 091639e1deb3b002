#include "windows/settings/AppSettingsHooks.h"

#include "diagnostics/DiagnosticsController.h"
#include "shell/app/QuillonTodoApp.h"
#include "updates/views/UpdateViews.h"

namespace quillon {

SettingsHooks appSettingsHooks(std::function<QuillonTodoApp*()> delegate, AppUpdater& updater, ReducedMotion* motion) {
    const auto english = [delegate] {
        QuillonTodoApp* app = delegate();
        return app && app->preferences().isEnglish();
    };
    SettingsHooks hooks;
    hooks.exportDiagnostics = [delegate](QWidget* parent) {
        if (QuillonTodoApp* app = delegate()) app->exportDiagnostics(parent);
    };
    hooks.diagnosticsBusy = [delegate] {
        QuillonTodoApp* app = delegate();
        return app && app->diagnostics().isExporting();
    };
    hooks.makeAboutPage = aboutPageFactory(updater, english, [delegate] {
        if (QuillonTodoApp* app = delegate()) app->showWelcome();
    });
    hooks.makeSidebarUpdateButton = sidebarUpdateFooterFactory(updater, english, motion);
    return hooks;
}

}  // namespace quillon
