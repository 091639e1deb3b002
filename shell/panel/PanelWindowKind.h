#pragma once
// Which kind of X window a panel is. Where the window manager keeps docks in place it
// also puts a window where the window asks, and the panel is a frameless tool window it
// manages. A window manager that ignores docks (sway's XWayland) also places every new
// floating window itself, in the middle of the screen; there the panel is unmanaged
// (override-redirect), as menus and tooltips are, so it lands under its icon. Such a
// compositor gives the keyboard to an unmanaged window only when its type
// (_NET_WM_WINDOW_TYPE) is none of menu, pop-up, tooltip, utility and their like, so that
// panel is a plain window (type normal), not a tool window (type utility): its text
// fields still take typing.
#include <Qt>

namespace quillon {

Qt::WindowFlags panelWindowFlags(bool windowManagerPlacesWindowsItself);

// Whether the running X11 window manager ignores docks (and so places new windows
// itself); false off X11 and on a bare X server.
bool windowManagerPlacesWindowsItself();

}  // namespace quillon
