#pragma once
// Finds the desktop's own notification settings: GNOME's and KDE's settings
// programs know a notifications page, Cinnamon's too; Xfce, MATE and LXQt have a
// program of their notification daemon. On other desktops there is nothing to open.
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

// The command for this session's desktop (XDG_CURRENT_DESKTOP) with its program found
// on PATH as an absolute path; nullopt when there is none or it is not installed.
std::optional<DesktopSettingsCommand> installedNotificationSettingsCommand();

}  // namespace quillon
