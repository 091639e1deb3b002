#pragma once
// Whether a base folder of the clean-up rules (the XDG cache, config or state folder, or
// the temporary folder) may carry its rules. A base is used only when it can be nothing
// but what its rules take it for: its default folder, a folder inside that, or a folder
// of its own (directly in the home folder, or elsewhere) whose name says what it is
// (~/.mycache, /var/tmp) or that holds a CACHEDIR.TAG, that is not, holds no and lies in
// no folder that keeps settings or data. With XDG_CACHE_HOME=~/src the download rules
// would take the user's pip and yarn clones. With XDG_CACHE_HOME=~/.config the browser
// cache rules would name the browsers' profiles; with XDG_STATE_HOME=~/.var/app the log
// rule would take the sandboxed apps' own logs. Anything not known to be safe yields no
// rule at all; the other bases are unaffected.
#include <optional>
#include <string>
#include <vector>

namespace quillon {

struct CleanupPlaces;

namespace CleanupBaseCheck {

enum class Base { cache, config, state, temporary };

// Why the base of `kind` in `places` must carry no rule, as a short stable code
// ("home_folder", "above_home_folder", "config_folder", "data_folder", "cache_folder",
// "state_folder", "temporary_folder", "local_folder", "app_folder", "key_folder",
// "user_folder", "inside_other_folder", "unmarked_folder", "not_own_folder"), or nothing when it may carry
// them. Folders are compared with their links resolved, so that a base reached through
// a link (/tmp/x -> $HOME) is judged by where it leads.
std::optional<std::string> refusal(Base kind, const CleanupPlaces& places);

// A base of `places` that carries no rule, or whose variable was ignored: the variable
// and why. A relative value ("relative_value") is ignored as the XDG rules say, and
// the default folder stands in for it.
struct RefusedBase {
    std::string variable;  // "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME" or "TMPDIR"
    std::string reason;    // as from refusal(), or "relative_value"
    friend bool operator==(const RefusedBase&, const RefusedBase&) = default;
};
std::vector<RefusedBase> refusedBases(const CleanupPlaces& places);

// The name of the variable that sets the base of `kind`.
const char* variableOf(Base kind);

}  // namespace CleanupBaseCheck

}  // namespace quillon
