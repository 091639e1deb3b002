#pragma once
// Opens the desktop's own notification settings: GNOME's and KDE's settings
// programs know a notifications page; on other desktops there is nothing to open.
#include <QString>
#include <QStringList>
#include <optional>

namespace quillon {

struct DesktopSettingsCommand {
    QString program;
    QStringList arguments;
    friend bool operator==(const DesktopSettingsCommand&, const DesktopSettingsCommand&) = default;
};

// The command for a desktop named by XDG_CURRENT_DESKTOP (a colon-separated list such as
// "ubuntu:GNOME"); nullopt for a desktop without a known notifications page.
std::optional<DesktopSettingsCommand> notificationSettingsCommand(const QString& currentDesktop);

// Starts the command for this session's desktop when its program is installed; otherwise
// does nothing. True when a program was started.
bool openDesktopNotificationSettings();

}  // namespace quillon
