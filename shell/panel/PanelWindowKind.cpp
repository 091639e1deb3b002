#include "shell/panel/PanelWindowKind.h"

#include "platform/menubar/strip/StripX11.h"

namespace quillon {

Qt::WindowFlags panelWindowFlags(bool windowManagerPlacesWindowsItself) {
    const Qt::WindowFlags common = Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;
    // Qt gives a plain frameless window only the normal type (and KDE's override type).
    if (windowManagerPlacesWindowsItself) return Qt::Window | Qt::X11BypassWindowManagerHint | common;
    return Qt::Tool | common;
}

bool windowManagerPlacesWindowsItself() {
    return strip::windowManagerDockSupport() == strip::DockSupport::ignored;
}

}  // namespace quillon
