#pragma once
// The XDG base folders, read in one place. A relative value in the environment
// is ignored, as the XDG rules say, and the default under $HOME is used.
#include <QString>

namespace quillon::xdg {

QString dataHome();    // $XDG_DATA_HOME or ~/.local/share
QString cacheHome();   // $XDG_CACHE_HOME or ~/.cache
QString stateHome();   // $XDG_STATE_HOME or ~/.local/state
QString configHome();  // $XDG_CONFIG_HOME or ~/.config
QString runtimeDir();  // $XDG_RUNTIME_DIR, or a private folder under /tmp when unset

}  // namespace quillon::xdg
