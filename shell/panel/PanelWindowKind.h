#pragma once
// Which kind of X window a panel is. Where the window manager keeps docks in place it
// also puts a window where the window asks, and the panel is a frameless tool window it
// manages. A window manager that ignores docks also places every new floating window
// itself, in the middle of the screen:
// - under sway the panel is still a managed tool window (sway floats tool windows), and
//   sway is told through its IPC to float it without a border at the panel's frame
//   (SwayWindowPlacement). Focus stays sway's: the panel gets the keyboard as any new
//   window does, and a click on any other window, also on the one that had the keyboard
//   before, takes it away and closes the panel. Should sway not place it, the panel
//   opens where sway puts it, but never holds keys meant for another window.
// - under another such window manager (no sway socket) the panel is unmanaged
//   (override-redirect), as menus and tooltips are, so it lands under its icon, and a
//   plain window (type normal) rather than a tool window (type utility), since such a
//   compositor gives the keyboard to an unmanaged window only when its type is none of
//   menu, pop-up, tooltip, utility and their like; it grabs the keyboard while shown.
#include <Qt>

namespace quillon {

enum class PanelWindowKind {
    managed,     // the window manager puts it where it asks
    swayPlaced,  // a managed window that sway is told where to put
    unmanaged,   // override-redirect, with a keyboard grab while shown
};

Qt::WindowFlags panelWindowFlags(PanelWindowKind kind);

// The kind for a desktop: `windowManagerPlacesWindowsItself` (it ignores docks) and
// whether sway's IPC socket is there (SWAYSOCK).
PanelWindowKind panelWindowKindFor(bool windowManagerPlacesWindowsItself, bool swaySocket);
// The kind for the running desktop (managed off X11 and on a bare X server).
PanelWindowKind desktopPanelWindowKind();

}  // namespace quillon
