#pragma once
// The built-in clean-up rules for the Linux folders of browsers, editors, chat apps,
// package managers, logs and temporary files, and the folders that are never touched.
// Every root is canonicalised (symlinks resolved, since the removal opens folders
// without following links); a root that does not exist, or that repeats or lies inside
// an earlier root, is left out.
#include <string>

#include "core/environment/AppEnvironment.h"
#include "system-status/cleanup/SystemCacheCleaner.h"

namespace quillon {

struct CleanupPlaces {
    std::string home;
    std::string cacheHome;   // $XDG_CACHE_HOME
    std::string configHome;  // $XDG_CONFIG_HOME
    std::string stateHome;   // $XDG_STATE_HOME
    std::string temporary;   // the user's temporary folder
    LibraryFolders library;  // where our own folders live
    AppEnvironment::Channel channel = AppEnvironment::Channel::release;

    // The places of this process's user and environment.
    static CleanupPlaces current();
};

namespace SystemCleanupRules {

inline constexpr double kWeek = 604800;
inline constexpr double kMonth = 2592000;

// The rules for `places`, in order; only roots that exist.
std::vector<SystemCacheCleaner::Rule> production(const CleanupPlaces& places);
// Our own data, log and cache folders of both channels (except the website icon
// folder of the running channel, which has its own rule).
std::vector<std::string> excludedRoots(const CleanupPlaces& places);
// The canonical form of an existing path, or nothing.
std::optional<std::string> canonical(const std::string& path);

}  // namespace SystemCleanupRules

}  // namespace quillon
