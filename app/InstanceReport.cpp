/*
 * Words both sides of a failed handover between two copies. One function reports the listening
 * error kept in the PrimaryInstance, the other turns a notification error into a fixed phrase for
 * the caller to print.
 */
#include "app/InstanceReport.h"

#include <cstdio>

#include "core/log/DiagnosticLog.h"
#include "platform/session/instance/PrimaryInstance.h"
#include "platform/session/instance/SingleInstanceError.h"

namespace quillon {

void reportReopenSocket(const PrimaryInstance& instance) {
    const std::optional<Error>& error = instance.serverError();
    if (!error) return;
    std::fprintf(stderr, "quillon-todo: a second start cannot reach this copy: %s\n",
                 error->description.toLocal8Bit().constData());
    DiagnosticLog::shared().record(QStringLiteral("app"), QStringLiteral("instance.reopen_unavailable"), logLevel::error,
                                   {{QStringLiteral("error"), DiagnosticLog::errorCode(*error)},
                                    {QStringLiteral("path"), instance.serverPath()}});
}

const char* secondStartFailure(const Error& error) {
    // The domain is compared as well as the code, because the same number in another domain is a
    // different error and belongs to the general phrase below.
    if (error.domain == kApplicationDomain && error.code == int(SingleInstanceError::primaryCannotListen)) {
        return "the running copy cannot take requests";
    }
    return "the running instance did not answer";
}

}  // namespace quillon
