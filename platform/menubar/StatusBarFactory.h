#pragma once
// Picks the menu bar for this session. `automatic` first follows what the user asked
// for (the "--menu-bar" option or the QUILLON_MENU_BAR variable, see StatusBarChoice.h);
// without a request it is the strip wherever Qt runs on X11 (XWayland included) or
// without a display server at all (offscreen), and the tray where there is no X11 but
// a tray is available. `strip` and `tray` are taken as they are.
#include <memory>

#include "platform/menubar/StatusBar.h"
#include "platform/menubar/StatusBarKind.h"
#include "platform/menubar/strip/StripStatusBar.h"

namespace quillon {

std::unique_ptr<StatusBar> makeStatusBar(StatusBarKind kind = StatusBarKind::automatic, StripOptions options = {});

}  // namespace quillon
