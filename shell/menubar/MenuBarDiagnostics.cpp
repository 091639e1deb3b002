/*
 * Hands out a callback that captures nothing and looks up the shared log at each record.
 */
#include "shell/menubar/MenuBarDiagnostics.h"

#include "core/log/DiagnosticLog.h"

namespace quillon {

MenuBarDiagnostics sharedLogDiagnostics() {
    return [](const QString& module, const QString& event, const LogFields& fields) {
        DiagnosticLog::shared().record(module, event, logLevel::info, fields);
    };
}

}  // namespace quillon
