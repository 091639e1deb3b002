#pragma once
// Where the menu bar's diagnostic records go: a category (a module's raw value),
// an event name and string fields, always at level "info". The app passes the
// shared event log; tests pass a recorder.
#include <QString>
#include <functional>

#include "core/log/LogRecord.h"

namespace quillon {

using MenuBarDiagnostics =
    std::function<void(const QString& module, const QString& event, const LogFields& fields)>;

// Records into DiagnosticLog::shared().
MenuBarDiagnostics sharedLogDiagnostics();

}  // namespace quillon
