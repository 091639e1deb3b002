#pragma once
// The pictures the status items are drawn with, from the icon catalogue: each
// module's 18-point glyph and the brand's menu-bar mark, as template images at the
// bar's largest scale.
#include "preferences/SettingEnums.h"
#include "shell/menubar/MenuBarStatusItems.h"

namespace quillon {

class StatusBar;

// The module glyphs, the app's mark and the standard menu-bar font.
MenuBarArtwork menuBarArtwork(const StatusBar& bar);

}  // namespace quillon
