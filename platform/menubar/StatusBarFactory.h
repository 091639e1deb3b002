#pragma once
// Picks the menu bar for this session: the strip wherever Qt runs on X11 (XWayland
// included) or without a display server at all (offscreen), the tray where there is
// no X11 but a tray is available.
#include <memory>

#include "platform/menubar/StatusBar.h"
#include "platform/menubar/strip/StripStatusBar.h"

namespace quillon {

enum class StatusBarKind { automatic, strip, tray };

std::unique_ptr<StatusBar> makeStatusBar(StatusBarKind kind = StatusBarKind::automatic, StripOptions options = {});

}  // namespace quillon
