#pragma once
// Where a desktop shows surfaces of its own that X clients never hear a click on: on a
// Wayland desktop that runs X programs through XWayland (GNOME Shell, KWin), the top bar
// and the panels are the compositor's, not X windows, yet the window manager still
// publishes their room to X clients as the part of the screen outside its work area.
// Those parts of the screen, less our own windows there (the strip), are what a cover of
// ours must take while a panel is open. sway's bars are found the same way, from the output
// and its visible workspace (SwayBarZones). Pure geometry, in the root window's pixels.
#include <QList>
#include <QRect>

namespace quillon {

// The screen less the work area, less `ownWindows`, as rectangles that do not overlap.
// Nothing when the work area does not meet the screen (the window manager's work area
// is about another screen) or leaves none of it out.
QList<QRect> desktopShieldAreas(const QRect& screen, const QRect& workArea, const QList<QRect>& ownWindows);

}  // namespace quillon
