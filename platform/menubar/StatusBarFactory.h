#pragma once
// Picks the menu bar for this session. `automatic` first follows what the user asked
// for (the "--menu-bar" option or the QUILLON_MENU_BAR variable, see StatusBarChoice.h);
// without a request automaticStatusBar() decides from the display server, the window
// manager's support for docks and the tray. `strip` and `tray` are taken as they are.
// Where the automatic choice depends on the tray (a window manager that ignores docks),
// the bar moves its items into the tray once one appears and back into the strip while
// none is there (SwitchToTrayStatusBar).
#include <memory>

#include "platform/menubar/StatusBar.h"
#include "platform/menubar/StatusBarKind.h"
#include "platform/menubar/strip/StripStatusBar.h"

namespace quillon {

std::unique_ptr<StatusBar> makeStatusBar(StatusBarKind kind = StatusBarKind::automatic, StripOptions options = {});

}  // namespace quillon
