// The scan: walks the rules' folders on descriptors (never through a symlink, never onto
// another file system, at most 16 levels deep, at most maximumEntries entries in all) and
// lists the files that may be removed.
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <unordered_set>

#include "system-status/cleanup/SystemCacheCleaner.h"
#include "system-status/cleanup/SystemCleanupActivity.h"

namespace quillon {

namespace {

constexpr int kDeepestEnteredLevel = 16;

bool cancelled(const CleanupCancellation& cancellation) { return cancellation && cancellation->load(); }

SystemCacheCleaner::Issue issueFor(int error) {
    return SystemCacheCleaner::isAccessDenied(error) ? SystemCacheCleaner::Issue::accessDenied
                                                     : SystemCacheCleaner::Issue::inspectionUnavailable;
}

// The names in the open folder, sorted so that every scan walks in the same order;
// takes ownership of `folder`. False when the folder could not be listed completely.
bool listNames(int folder, std::vector<std::string>& names, int& error) {
    DIR* dir = ::fdopendir(folder);
    if (!dir) {
        error = errno;
        ::close(folder);
        return false;
    }
    errno = 0;
    while (dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
        errno = 0;
    }
    error = errno;
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return error == 0;
}

struct RuleWalk {
    const SystemCacheCleaner& cleaner;
    const SystemCacheCleaner::Rule& rule;
    int ruleIndex;
    Date now;
    const SystemCleanupActivity& activity;
    const CleanupCancellation& cancellation;
    std::uint64_t rootDevice;
    int& entries;
    std::vector<SystemCacheCleaner::Candidate>& candidates;
    std::unordered_set<FileIdentity, FileIdentityHash>& seen;
    std::set<SystemCacheCleaner::Issue> errors;
    bool stopped = false;

    // Walks the folder open as `folder` (owned here) at `path`, `level` levels below the
    // root; `removable`: the folder's permissions let the user remove its entries.
    void walk(int folder, const std::string& path, int level, bool removable) {
        std::vector<std::string> names;
        int error = 0;
        // Keep a second descriptor for the *at calls; fdopendir takes the first.
        const int handle = ::dup(folder);
        if (handle < 0) {
            errors.insert(issueFor(errno));
            ::close(folder);
            return;
        }
        if (!listNames(folder, names, error)) errors.insert(issueFor(error));
        for (const auto& name : names) {
            if (stopped) break;
            visit(handle, path + "/" + name, name, level + 1, removable);
        }
        ::close(handle);
    }

    void visit(int folder, const std::string& path, const std::string& name, int level, bool removable) {
        if (cleaner.isExcluded(path)) return;
        ++entries;
        if (entries > cleaner.maximumEntries || cancelled(cancellation)) {
            stopped = true;
            return;
        }
        auto status = FileStatus::at(folder, name);
        if (!status) return;
        if (status->type == FileStatus::Type::directory) {
            if (status->owner != cleaner.user || level > kDeepestEnteredLevel) return;
            // Bind and FUSE mounts below a root belong to someone else's tree.
            if (status->identity.device != rootDevice) return;
            const int child = ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (child < 0) {
                if (errno != ENOENT) errors.insert(issueFor(errno));
                return;
            }
            auto opened = FileStatus::of(child);
            if (!opened || opened->identity != status->identity) {
                ::close(child);  // replaced between the two looks
                return;
            }
            walk(child, path, level, opened->entriesRemovableBy(cleaner.user));
            return;
        }
        // A read-only folder keeps its files.
        if (!removable) return;
        if (!cleaner.eligible(*status, path, rule, now)) return;
        if (!activity.openFiles.empty() && activity.openFiles.count(status->identity)) return;
        // Nested roots would list a file twice.
        if (!seen.insert(status->identity).second) return;
        candidates.push_back(SystemCacheCleaner::Candidate{path,
                                                           static_cast<std::uint64_t>(status->size),
                                                           status->modifiedSeconds,
                                                           status->identity,
                                                           status->changedSeconds,
                                                           status->changedNanoseconds,
                                                           status->modifiedNanoseconds,
                                                           ruleIndex});
    }
};

// A root that is a link, or reached through one, yields nothing (it is never followed)
// and is no failure to report, like a root that does not exist.
bool quietlyAbsent(int error) { return error == ENOENT || error == ELOOP || error == ENOTDIR; }

}  // namespace

SystemCacheCleaner::Plan SystemCacheCleaner::plan(Date now, const CleanupCancellation& cancellation) const {
    const SystemCacheCleaner cleaner = withResolvedExclusions();
    const SystemCleanupActivity activity = inspectActivity && inspector ? SystemCleanupActivity::capture(*inspector)
                                           : inspectActivity           ? SystemCleanupActivity{}
                                                                       : SystemCleanupActivity::uninspected();
    Plan plan;
    int entries = 0;
    std::unordered_set<FileIdentity, FileIdentityHash> seen;
    for (std::size_t index = 0; index < cleaner.rules.size(); ++index) {
        const Rule& rule = cleaner.rules[index];
        if (cleaner.isExcluded(rule.root)) continue;
        if (cancelled(cancellation)) {
            plan.incomplete = true;
            return plan;
        }
        if (!activity.available) {
            plan.issues.insert(Issue::inspectionUnavailable);
            plan.candidates.clear();
            plan.skipped = 1;
            plan.incomplete = false;
            return plan;
        }
        // Not an error: the settings point a rule at the user's own files, which it never scans.
        if (cleaner.holdsPersonalFiles(rule.root)) {
            ++plan.skipped;
            continue;
        }
        if (activity.isRunning(rule)) continue;
        auto root = openDirectory(rule.root);
        if (!root) {
            const int error = errno;
            if (quietlyAbsent(error)) continue;
            ++plan.skipped;
            plan.issues.insert(issueFor(error));
            continue;
        }
        auto rootStatus = FileStatus::of(*root);
        if (!rootStatus) {
            ::close(*root);
            ++plan.skipped;
            plan.issues.insert(Issue::inspectionUnavailable);
            continue;
        }
        RuleWalk walk{cleaner, rule, static_cast<int>(index), now, activity, cancellation, rootStatus->identity.device,
                      entries, plan.candidates, seen, {}, false};
        walk.walk(*root, rule.root, 0, rootStatus->entriesRemovableBy(cleaner.user));
        if (!walk.errors.empty()) {
            ++plan.skipped;
            plan.issues.insert(walk.errors.begin(), walk.errors.end());
        }
        if (walk.stopped) {
            plan.incomplete = true;
            return plan;
        }
    }
    return plan;
}

}  // namespace quillon
