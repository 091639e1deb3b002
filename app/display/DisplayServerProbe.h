#pragma once
// Reads what chooseDisplayPlatform() decides from, before the QApplication exists:
// QT_QPA_PLATFORM, whether the X display in DISPLAY takes a connection, whether the
// Wayland compositor's socket (an open socket handed over in WAYLAND_SOCKET, else
// WAYLAND_DISPLAY, else "wayland-0", under XDG_RUNTIME_DIR) accepts one, and whether
// Qt's Wayland plugin is in one of the platform-plugin folders.
//
// The X connection the probe makes stays open until releaseXConnection() (or the
// probe's end): an X server resets when its last client leaves, and a bare server
// (xinit, xvfb-run) where the app is the first client would otherwise reset between
// the probe and Qt's own connection, dropping Qt's connection if it comes during the
// reset. Release it once the QApplication exists.
#include <QStringList>

#include "app/display/DisplayPlatformChoice.h"

struct xcb_connection_t;

namespace quillon {

// The folders Qt loads platform plugins from, in its order: QT_QPA_PLATFORM_PLUGIN_PATH,
// each QT_PLUGIN_PATH entry's platforms/, then Qt's own.
QStringList qtPlatformPluginFolders();

class DisplayServerProbe {
public:
    explicit DisplayServerProbe(const QStringList& platformPluginFolders = qtPlatformPluginFolders());
    ~DisplayServerProbe();
    DisplayServerProbe(const DisplayServerProbe&) = delete;
    DisplayServerProbe& operator=(const DisplayServerProbe&) = delete;

    const DisplayServers& servers() const { return servers_; }
    // Closes the probe's X connection; call it after Qt has made its own.
    void releaseXConnection();

private:
    DisplayServers servers_;
    xcb_connection_t* xConnection_ = nullptr;
};

}  // namespace quillon
