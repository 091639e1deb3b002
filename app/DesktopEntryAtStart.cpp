/*
 * Passes the running bundle's location to desktopIdentity::install() and turns the result into at
 * most one log record. The executable path comes from QCoreApplication, so the application object
 * must exist before the call. Without a main bundle nothing is written or logged.
 */
#include "app/DesktopEntryAtStart.h"

#include <QCoreApplication>

#include "app/identity/DesktopIdentity.h"
#include "core/log/DiagnosticLog.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/XdgFolders.h"

namespace quillon {

void keepDesktopEntry() {
    const std::optional<Bundle>& bundle = Bundle::main();
    if (!bundle) return;
    // An entry that is already current leaves this at unchanged, which matches neither branch
    // below, so such a start logs nothing.
    desktopIdentity::Outcome outcome = desktopIdentity::Outcome::unchanged;
    const auto error = desktopIdentity::install(bundle->path(), QCoreApplication::applicationFilePath(),
                                                xdg::dataHome() + QStringLiteral("/applications"), &outcome);
    if (error) {
        DiagnosticLog::shared().record(QStringLiteral("app"), QStringLiteral("desktop_entry.failed"), logLevel::warning,
                                       {{QStringLiteral("error"), DiagnosticLog::errorCode(*error)}});
    } else if (outcome == desktopIdentity::Outcome::written) {
        DiagnosticLog::shared().record(QStringLiteral("app"), QStringLiteral("desktop_entry.written"), logLevel::info, {});
    }
}

}  // namespace quillon
