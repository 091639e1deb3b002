#pragma once
// Reads what chooseDisplayPlatform() decides from, before the QApplication exists:
// QT_QPA_PLATFORM, whether the X display in DISPLAY takes a connection, whether the
// Wayland compositor's socket (WAYLAND_DISPLAY, else "wayland-0", under
// XDG_RUNTIME_DIR) accepts one, and whether Qt's Wayland plugin is in Qt's plugin
// folders (QT_PLUGIN_PATH and QT_QPA_PLATFORM_PLUGIN_PATH included).
#include "app/display/DisplayPlatformChoice.h"

namespace quillon {

DisplayServers probeDisplayServers();

}  // namespace quillon
