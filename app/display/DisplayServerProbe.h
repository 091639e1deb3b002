#pragma once
// Reads what chooseDisplayPlatform() decides from, before the QApplication exists:
// QT_QPA_PLATFORM, whether the X display in DISPLAY takes a connection, whether the
// Wayland compositor's socket (an open socket handed over in WAYLAND_SOCKET, else
// WAYLAND_DISPLAY, else "wayland-0", under XDG_RUNTIME_DIR) accepts one, and whether
// Qt's Wayland plugin is in one of the platform-plugin folders.
#include <QStringList>

#include "app/display/DisplayPlatformChoice.h"

namespace quillon {

// The folders Qt loads platform plugins from, in its order: QT_QPA_PLATFORM_PLUGIN_PATH,
// each QT_PLUGIN_PATH entry's platforms/, then Qt's own.
QStringList qtPlatformPluginFolders();

DisplayServers probeDisplayServers(const QStringList& platformPluginFolders = qtPlatformPluginFolders());

}  // namespace quillon
