#include "platform/notifications/NotificationSettingsLink.h"

#include <QProcess>
#include <QStandardPaths>

namespace quillon {

std::optional<DesktopSettingsCommand> notificationSettingsCommand(const QString& currentDesktop) {
    const QStringList desktops = currentDesktop.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    const auto names = [&](const QString& name) { return desktops.contains(name, Qt::CaseInsensitive); };
    if (names(QStringLiteral("GNOME"))) {
        return DesktopSettingsCommand{QStringLiteral("gnome-control-center"), {QStringLiteral("notifications")}};
    }
    if (names(QStringLiteral("KDE"))) {
        return DesktopSettingsCommand{QStringLiteral("systemsettings"), {QStringLiteral("kcm_notifications")}};
    }
    return std::nullopt;
}

bool openDesktopNotificationSettings() {
    const auto command = notificationSettingsCommand(qEnvironmentVariable("XDG_CURRENT_DESKTOP"));
    if (!command) return false;
    const QString program = QStandardPaths::findExecutable(command->program);
    if (program.isEmpty()) return false;
    return QProcess::startDetached(program, command->arguments);
}

}  // namespace quillon
