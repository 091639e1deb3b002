#pragma once
// The menu bars this platform layer can draw status items in. Kept apart from the
// factory so that code which only reads the user's request does not see the strip's
// widgets.

namespace quillon {

enum class StatusBarKind { automatic, strip, tray };

}  // namespace quillon
