/*
 * Picks the panel's window kind from how the desktop treats docks and whether sway's socket
 * exists, and turns a kind into Qt window flags.
 */
#include "shell/panel/PanelWindowKind.h"

#include "platform/menubar/SwayIpc.h"
#include "platform/menubar/strip/StripX11.h"

namespace quillon {

Qt::WindowFlags panelWindowFlags(PanelWindowKind kind) {
    const Qt::WindowFlags common = Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;
    // Qt gives a plain frameless window only the normal type (and KDE's override type).
    if (kind == PanelWindowKind::unmanaged) return Qt::Window | Qt::X11BypassWindowManagerHint | common;
    return Qt::Tool | common;
}

PanelWindowKind panelWindowKindFor(bool windowManagerPlacesWindowsItself, bool swaySocket) {
    // The socket matters only when windows are placed by the window manager itself; otherwise the
    // panel is managed even if a socket is found.
    if (!windowManagerPlacesWindowsItself) return PanelWindowKind::managed;
    return swaySocket ? PanelWindowKind::swayPlaced : PanelWindowKind::unmanaged;
}

PanelWindowKind desktopPanelWindowKind() {
    return panelWindowKindFor(strip::windowManagerDockSupport() == strip::DockSupport::ignored,
                              !swayipc::socketPath().isEmpty());
}

}  // namespace quillon
