#pragma once
// The built-in clean-up rules for the Linux folders of browsers, editors, chat apps,
// package managers, logs and temporary files, and the folders that are never touched.
// The base folders are resolved (the home folder's own links, and the temporary folder
// or an XDG folder outside the home folder); below a base nothing is: a rule folder that
// is itself a symbolic link, or whose path passes through one, is left out, never
// followed (it may lead to the user's documents or out of the home folder). A root that
// does not exist, or that repeats or lies inside an earlier root, is left out too. A base
// folder set to where the user's own files live ($XDG_CACHE_HOME or $TMPDIR set to the
// home folder, say) yields no rule at all (see CleanupBaseCheck.h). A root that holds
// the user's own files by other signs (a copy of a home folder) stays in the list, so
// that the scan counts it as skipped, but hides no root below it.
#include <string>

#include "core/environment/AppEnvironment.h"
#include "system-status/cleanup/SystemCacheCleaner.h"

namespace quillon {

class DiagnosticLog;

struct CleanupPlaces {
    std::string home;
    std::string dataHome;    // $XDG_DATA_HOME
    std::string cacheHome;   // $XDG_CACHE_HOME
    std::string configHome;  // $XDG_CONFIG_HOME
    std::string stateHome;   // $XDG_STATE_HOME
    std::string temporary;   // the user's temporary folder: $TMPDIR when absolute, else /tmp
    std::vector<std::string> userFolders;  // Desktop, Documents, Downloads, … (user-dirs.dirs)
    LibraryFolders library;  // where our own folders live
    AppEnvironment::Channel channel = AppEnvironment::Channel::release;
    // Variables set to a relative folder, which is ignored as the XDG rules say (TMPDIR
    // too: it would be taken from the app's working folder); their defaults stand.
    std::vector<std::string> relativeVariables;

    // The places of this process's user and environment.
    static CleanupPlaces current();
};

namespace SystemCleanupRules {

inline constexpr double kWeek = 604800;
inline constexpr double kMonth = 2592000;

// The rules for `places`, in order; only roots that exist and are reached without a link.
std::vector<SystemCacheCleaner::Rule> production(const CleanupPlaces& places);
// The cleaner for `places`: its rules, excluded roots, home and user folders and this
// process's user; no process inspector. Each base folder that yields no rule is recorded
// in `log`, when given.
SystemCacheCleaner cleaner(const CleanupPlaces& places, DiagnosticLog* log = nullptr);
// Our own data, log and cache folders of both channels (except the website icon
// folder of the running channel, which has its own rule), resolved as far as they exist.
std::vector<std::string> excludedRoots(const CleanupPlaces& places);
// A home or user folder as rule roots are written: the home folder's links resolved,
// the rest resolved as far as it exists.
std::string personalFolder(const std::string& folder, const CleanupPlaces& places);
// The canonical form of an existing path, or nothing.
std::optional<std::string> canonical(const std::string& path);

}  // namespace SystemCleanupRules

}  // namespace quillon
