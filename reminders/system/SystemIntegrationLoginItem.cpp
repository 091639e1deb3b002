// The login-item side of the system integration: the settings page's switch asks
// here, and the published state is always read back from the desktop afterwards.
#include "reminders/system/SystemIntegration.h"

namespace quillon {

namespace {

const QString kSystemModule = QStringLiteral("system");

}  // namespace

void SystemIntegration::requestLaunchAtLogin(bool enabled) {
    const std::optional<Error> failure =
        changeLoginItem_ ? changeLoginItem_(enabled)
                         : std::optional<Error>(Error::application(1, QStringLiteral("Login item is unavailable.")));
    if (failure) {
        setError(failure->description);
        diagnostics_.record(kSystemModule, QStringLiteral("launch_at_login.failed"), logLevel::error,
                            {{QStringLiteral("error"), DiagnosticLog::errorCode(*failure)}});
    } else {
        setError(std::nullopt);
        diagnostics_.record(kSystemModule, QStringLiteral("launch_at_login.request_succeeded"), logLevel::info,
                            {{QStringLiteral("enabled"), enabled ? QStringLiteral("true") : QStringLiteral("false")}});
    }
    refresh();
}

}  // namespace quillon
