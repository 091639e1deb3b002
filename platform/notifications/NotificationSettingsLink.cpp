/*
 * Maps the session's desktop to the program that opens its notification settings. A pure lookup
 * picks program and arguments from a desktop list; a second step feeds it the environment variable
 * and swaps the bare program name for its path on disk.
 */
#include "platform/notifications/NotificationSettingsLink.h"

#include <QStandardPaths>

namespace quillon {

std::optional<DesktopSettingsCommand> notificationSettingsCommand(const QString& currentDesktop) {
    const QStringList desktops = currentDesktop.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    const auto names = [&](const QString& name) { return desktops.contains(name, Qt::CaseInsensitive); };
    // Whole entries are compared, ignoring case: "ubuntu:GNOME" splits into "ubuntu" and "GNOME",
    // and the second matches. With several known desktops listed, the order of these tests
    // decides, not the order in the list.
    if (names(QStringLiteral("GNOME"))) {
        return DesktopSettingsCommand{QStringLiteral("gnome-control-center"), {QStringLiteral("notifications")}};
    }
    if (names(QStringLiteral("KDE"))) {
        return DesktopSettingsCommand{QStringLiteral("systemsettings"), {QStringLiteral("kcm_notifications")}};
    }
    if (names(QStringLiteral("X-Cinnamon"))) {
        return DesktopSettingsCommand{QStringLiteral("cinnamon-settings"), {QStringLiteral("notifications")}};
    }
    if (names(QStringLiteral("XFCE"))) return DesktopSettingsCommand{QStringLiteral("xfce4-notifyd-config"), {}};
    if (names(QStringLiteral("MATE"))) return DesktopSettingsCommand{QStringLiteral("mate-notification-properties"), {}};
    if (names(QStringLiteral("LXQt"))) return DesktopSettingsCommand{QStringLiteral("lxqt-config-notificationd"), {}};
    return std::nullopt;
}

std::optional<DesktopSettingsCommand> installedNotificationSettingsCommand() {
    // An unset variable reads as empty text, which splits into no entries and so gives nullopt.
    auto command = notificationSettingsCommand(qEnvironmentVariable("XDG_CURRENT_DESKTOP"));
    if (!command) return std::nullopt;
    command->program = QStandardPaths::findExecutable(command->program);
    if (command->program.isEmpty()) return std::nullopt;
    return command;
}


}  // namespace quillon
