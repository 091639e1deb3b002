/*
 * Fills a SettingsHooks with closures that reach the application through `delegate` at call time,
 * so no application pointer is kept here. The export, its activity, the change watch and the
 * language test each ask again, and a null answer counts as idle and as not English. The About
 * page and the sidebar footer come from factories that share the updater and that language test.
 */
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
    hooks.diagnosticsActivity = [delegate] {
        QuillonTodoApp* app = delegate();
        if (!app) return DiagnosticsActivity{};
        const DiagnosticsController& diagnostics = app->diagnostics();
        return DiagnosticsActivity{diagnostics.isExporting(), diagnostics.isChoosingDestination()};
    };
    hooks.watchDiagnostics = [delegate](QObject* receiver, std::function<void()> changed) {
        if (QuillonTodoApp* app = delegate()) {
            // Tying the connection to `receiver` lets Qt drop it when that object is destroyed.
            // Without an application nothing is connected, and no later attempt is made from here.
            QObject::connect(&app->diagnostics(), &DiagnosticsController::changed, receiver, std::move(changed));
        }
    };
    hooks.makeAboutPage = aboutPageFactory(updater, english, [delegate] {
        if (QuillonTodoApp* app = delegate()) app->showWelcome();
    });
    hooks.makeSidebarUpdateButton = sidebarUpdateFooterFactory(updater, english, motion);
    return hooks;
}

}  // namespace quillon
