// The diagnostics controller: made on first use, fed with the snapshot of this
// app's own stores, preferences, screens and panels.
#include <QPointer>

#include "core/log/DiagnosticLog.h"
#include "core/store/AppStore.h"
#include "diagnostics/DiagnosticSnapshot.h"
#include "diagnostics/DiagnosticsController.h"
#include "mottos/store/MottoStore.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/TextFormat.h"
#include "pomodoro/store/PomodoroStore.h"
#include "preferences/PreferencesStore.h"
#include "shell/app/ModulePanel.h"
#include "shell/app/QuillonTodoApp.h"

namespace quillon {

// The controller is built on the first call and held in diagnostics_, so later calls return the
// same object. The app keeps ownership; callers only borrow the reference.
DiagnosticsController& QuillonTodoApp::diagnostics() {
    if (!diagnostics_) {
        // The providers reach the delegate without keeping it; both run on the main thread.
        QPointer<QuillonTodoApp> self(this);
        // Both providers do their work when they are called, not here, so each snapshot shows the
        // state of that moment. If the app is gone by then, they return empty values.
        diagnostics_ = std::make_unique<DiagnosticsController>(
            *services_.log, [self] { return self ? self->diagnosticSnapshot() : DiagnosticSnapshot(); },
            [self] { return self ? DiagnosticsController::sources(*self->preferences_) : DiagnosticExportSources(); });
    }
    return *diagnostics_;
}

void QuillonTodoApp::exportDiagnostics(QWidget* parent) {
    QPointer<QuillonTodoApp> self(this);
    // The language is passed as a question rather than a value, so it is read when asked. With the
    // app gone the answer is false.
    diagnostics().beginExport(parent, [self] { return self && self->preferences_->isEnglish(); });
}

DiagnosticSnapshot QuillonTodoApp::diagnosticSnapshot() const {
    auto text = [](double value) { return QString::fromStdString(shortestDecimal(value)); };
    std::map<QString, LogFields> panels;
    for (const SettingsModule module : kFeatureModules) {
        const ModulePanel* window = panel(module);
        // A module without a window is still reported, with the size panelSize would give it and
        // shown as false.
        const QSizeF size = window ? window->contentSize() : panelSize(module);
        panels[caseName(module)] = {{QStringLiteral("shown"), window && window->isVisible() ? QStringLiteral("true") : QStringLiteral("false")},
                                    {QStringLiteral("width"), text(size.width())},
                                    {QStringLiteral("height"), text(size.height())}};
    }
    // The stores passed with get() may be null, but mottos_ and preferences_ are dereferenced and
    // must exist before a snapshot is taken.
    return DiagnosticSnapshot::capture(store_.get(), pomodoro_.get(), *mottos_, *preferences_, system_.get(), panels,
                                       DiagnosticEnvironment::current(), services_.clock->now());
}

}  // namespace quillon
