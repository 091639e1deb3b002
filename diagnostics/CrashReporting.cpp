/*
 * Fills in the folder, header line and file name prefix from the app's identity, then hands them
 * to the crash handlers in one call. The settings must be complete before that call.
 */
#include "diagnostics/CrashReporting.h"

#include <QFile>

#include "diagnostics/DiagnosticIdentity.h"
#include "platform/crash/CrashHandlers.h"
#include "platform/foundation/Bundle.h"

namespace quillon {

std::optional<Error> installCrashReporting() {
    const AppEnvironment& environment = AppEnvironment::current();
    crash::CrashHandlerSettings settings;
    settings.folder = QFile::encodeName(DiagnosticIdentity::crashReportFolder(environment)).toStdString();
    settings.headerLine = DiagnosticIdentity::crashReportHeader(mainInfoDictionary(), environment.channel(),
                                                                DiagnosticIdentity::operatingSystemVersion())
                              .toStdString();
    settings.fileNamePrefix = DiagnosticIdentity::reportProcessName().toStdString();
    // Zero means installed; any other code is wrapped as a POSIX error for the caller.
    if (const int code = crash::installCrashHandlers(settings)) {
        return Error::posix(code, QStringLiteral("crash reports"));
    }
    return std::nullopt;
}

}  // namespace quillon
