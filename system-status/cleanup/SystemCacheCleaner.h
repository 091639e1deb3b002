#pragma once
// Quick Clean: removes old files that other programs keep as caches, download caches,
// logs and temporary files, and old website icons of our own cache, by fixed rules.
// It never touches files of another user, files in use or locked, files reached
// through a symlink, or anything outside the rules' folders.
//
// A plain value (copied freely; the process inspector is shared and stateless).
// plan() and clean() block on the file system and belong on a background thread.
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/system/ProcessActivity.h"
#include "system-status/cleanup/FileStatus.h"

namespace quillon {

struct CleanupPlaces;

// Asks a running scan or removal to stop early; may be null.
using CleanupCancellation = std::shared_ptr<const std::atomic<bool>>;

struct SystemCacheCleaner {
    struct Rule {
        enum class Kind { cache, download, temporary, log, websiteIcon };
        std::string root;                              // canonical absolute folder path, no trailing "/"
        Kind kind = Kind::cache;
        double minimumAge = 0;                         // seconds neither read nor modified
        std::vector<std::string> runningProcessTerms;  // lower-case; see SystemCleanupActivity
        friend bool operator==(const Rule&, const Rule&) = default;
    };

    using Identity = FileIdentity;

    enum class Issue { accessDenied, inspectionUnavailable, scanLimited };

    struct Candidate {
        std::string path;
        std::uint64_t size = 0;
        std::int64_t modified = 0;  // whole seconds (Unix time) of the last modification
        Identity identity;
        std::int64_t changedSeconds = 0;
        std::int64_t changedNanoseconds = 0;
        std::int64_t modifiedNanoseconds = 0;
        int ruleIndex = 0;
    };

    struct Plan {
        std::vector<Candidate> candidates;
        int skipped = 0;          // rules not scanned fully
        bool incomplete = false;  // ended early (entry limit or cancellation)
        std::set<Issue> issues;
        std::uint64_t totalSize() const;
    };

    struct Result {
        std::uint64_t bytes = 0;
        int files = 0;
        int failed = 0;   // removals the system refused
        int skipped = 0;  // left in place: changed, in use, locked or vanished
        bool incomplete = false;
        std::set<Issue> issues;
    };

    std::vector<Rule> rules;
    std::vector<std::string> excludedRoots;
    int maximumEntries = 100000;
    bool inspectActivity = true;
    std::shared_ptr<ProcessInspector> inspector;
    std::uint32_t user = 0;  // the user whose files may go (the app's own)
    // The user's home folder and own folders (Documents, Desktop, …), resolved. A rule
    // whose root is one of them, lies above one, or directly holds a folder named like
    // one is never scanned: a temporary or cache folder set to the home folder must not
    // make the user's old files look like clutter.
    std::string home;
    std::vector<std::string> userFolders;
    // The places the built-in rules were derived from; none for hand-made rules.
    std::shared_ptr<const CleanupPlaces> places;

    // The built-in rules for this user's folders (see SystemCleanupRules.h).
    static SystemCacheCleaner production();
    // One rule: old website icons directly inside `root`.
    static SystemCacheCleaner singleRoot(const std::string& root, std::shared_ptr<ProcessInspector> inspector);

    // Whether a resolved path is an excluded root or lies below one. Walk and candidate
    // paths are resolved by construction (a resolved root, then names, never a link).
    bool isExcluded(const std::string& path) const;
    // Whether a rule rooted at `root` would reach the user's own files (see `home`).
    bool holdsPersonalFiles(const std::string& root) const;
    bool eligible(const FileStatus& status, const std::string& path, const Rule& rule, Date now) const;

    // Both resolve the excluded roots afresh first, so that a folder made since the
    // cleaner was built (or reached through a link made since) is still recognised.
    Plan plan(Date now, const CleanupCancellation& cancellation = nullptr) const;
    Result clean(const Plan& plan, Date now, const CleanupCancellation& cancellation = nullptr) const;
    // This cleaner with its rules, excluded roots, home and user folders derived again
    // from `places` as the file system holds them now (with every check of the base
    // folders), so that a cache folder first made after the cleaner was built is
    // cleaned too; itself when it has no places. A scan and the removal that follows
    // it use one such cleaner, so that the plan's rule indices stay valid.
    SystemCacheCleaner withCurrentFolders() const;
    // This cleaner with each excluded root resolved as far as it exists.
    SystemCacheCleaner withResolvedExclusions() const;

    // An absolute path with the links of its longest existing leading part resolved and
    // the rest appended as written; a relative path as it is.
    static std::string resolvedLeniently(const std::string& path);

    // Opens the folder at an absolute path without following a symlink in any component;
    // nothing (errno set) on failure, EINVAL for a relative path or a "." or ".." piece.
    static std::optional<int> openDirectory(const std::string& path);
    static bool isAccessDenied(int error);
};

}  // namespace quillon
