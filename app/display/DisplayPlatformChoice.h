#pragma once
// Which Qt platform plugin the app starts on. The menu-bar strip and the panels'
// placement need X11, which GNOME and Plasma offer on Wayland through XWayland, so an
// X display that can be reached wins over a QT_QPA_PLATFORM=wayland that many sway and
// Plasma users export for every program. Without one the app starts as a Wayland
// client (its status items then go to the tray) where Qt's Wayland plugin is
// installed, and otherwise stops with a message that says what is missing instead of
// Qt's abort. Other values of the variable (offscreen, minimal, vnc, ...) are taken as
// they are.
#include <QByteArray>
#include <QString>
#include <optional>

namespace quillon {

struct DisplayServers {
    QByteArray requestedPlatform;  // QT_QPA_PLATFORM, empty when unset
    bool xReachable = false;       // DISPLAY is set and a connection to it succeeds
    bool waylandReachable = false; // a Wayland compositor's socket accepts a connection
    bool waylandPluginInstalled = false;
};

struct DisplayPlatform {
    // The value for QT_QPA_PLATFORM; empty when there is none to start on.
    QByteArray platform;
    // Why the app cannot start, naming what to install or set; present exactly when
    // `platform` is empty.
    std::optional<QString> problem;
};

DisplayPlatform chooseDisplayPlatform(const DisplayServers& servers);

}  // namespace quillon
