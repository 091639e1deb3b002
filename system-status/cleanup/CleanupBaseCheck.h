#pragma once
// Whether a base folder of the clean-up rules (the XDG cache, config or state folder, or
// the temporary folder) may carry any rule. Set to the home folder, a folder above it,
// ~/.local, the data folder, or a user folder or a folder inside one, every rule below
// it names the user's own files: with XDG_CACHE_HOME=$HOME the pip rule is the user's
// ~/pip clone, with XDG_STATE_HOME=~/.local/share the log rule is every application's
// data. Such a base yields no rule at all; the other bases are unaffected.
#include <optional>
#include <string>
#include <vector>

namespace quillon {

struct CleanupPlaces;

namespace CleanupBaseCheck {

// Why `base` must carry no rule, as a short stable code ("home_folder",
// "above_home_folder", "local_folder", "data_folder", "user_folder",
// "inside_user_folder", "above_user_folder"), or nothing when it may. Every folder is
// compared with its links resolved, so that a base reached through a link (/tmp/x ->
// $HOME) is judged by where it leads.
std::optional<std::string> refusal(const std::string& base, const CleanupPlaces& places);

// A base of `places` that carries no rule: the variable that names it and why.
struct RefusedBase {
    std::string variable;  // "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME" or "TMPDIR"
    std::string reason;    // as from refusal()
    friend bool operator==(const RefusedBase&, const RefusedBase&) = default;
};
std::vector<RefusedBase> refusedBases(const CleanupPlaces& places);

}  // namespace CleanupBaseCheck

}  // namespace quillon
