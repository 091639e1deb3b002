// The removal: proves, right before each unlink, that the file is still the very file
// that was planned (same identity, size and times), still eligible, not open in any
// process, not locked, in a folder the user may change, and reached without any
// symlink; anything else stays in place.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <map>

#include "system-status/cleanup/SystemCacheCleaner.h"
#include "system-status/cleanup/SystemCleanupActivity.h"

namespace quillon {

namespace {

class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }

private:
    int fd_;
};

bool unchangedSinceScan(const FileStatus& status, const SystemCacheCleaner::Candidate& candidate) {
    return status.identity == candidate.identity && status.size >= 0 &&
           static_cast<std::uint64_t>(status.size) == candidate.size && status.modifiedSeconds == candidate.modified &&
           status.modifiedNanoseconds == candidate.modifiedNanoseconds &&
           status.changedSeconds == candidate.changedSeconds &&
           status.changedNanoseconds == candidate.changedNanoseconds;
}

// No other holder of a lock: flock (BSD) locks and POSIX/OFD record locks are separate
// on Linux, and SQLite and LevelDB use the record locks.
bool lockFree(int fd) {
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return false;
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = 0;
    probe.l_len = 0;
    if (::fcntl(fd, F_OFD_GETLK, &probe) != 0) return false;
    return probe.l_type == F_UNLCK;
}

// Whether no other open file description of the file exists, in any process: the kernel
// grants a write lease only then. It answers for processes whose descriptors cannot be
// read (non-dumpable ones), which the process snapshot cannot. Refused (in use), or not
// to be had (a file system without leases, leases switched off): false.
// The lease is held until the descriptor closes. Someone opening the file meanwhile
// would have the kernel signal us, with SIGIO by default, which ends a process: the
// signal is SIGURG instead, which is ignored unless handled.
bool soleOpenerLease(int fd) {
    if (::fcntl(fd, F_SETSIG, SIGURG) != 0) return false;
    return ::fcntl(fd, F_SETLEASE, F_WRLCK) == 0;
}

enum class Outcome { removed, skipped, failed };

Outcome removeOne(const SystemCacheCleaner& cleaner, const SystemCacheCleaner::Candidate& candidate,
                  const SystemCacheCleaner::Rule& rule, const SystemCleanupActivity& activity, Date now) {
    if (activity.isRunning(rule)) return Outcome::skipped;
    if (activity.openFiles.count(candidate.identity)) return Outcome::skipped;
    const std::string& path = candidate.path;
    if (path.size() <= rule.root.size() + 1 || path.compare(0, rule.root.size(), rule.root) != 0 ||
        path[rule.root.size()] != '/') {
        return Outcome::skipped;
    }
    {
        auto root = SystemCacheCleaner::openDirectory(rule.root);
        if (!root) return Outcome::skipped;
        ::close(*root);
    }
    const auto slash = path.rfind('/');
    const std::string name = path.substr(slash + 1);
    if (name.empty() || name == "." || name == "..") return Outcome::skipped;
    auto parentFd = SystemCacheCleaner::openDirectory(path.substr(0, slash));
    if (!parentFd) return Outcome::skipped;
    const Descriptor parent(*parentFd);
    // A folder the user made read-only keeps its files.
    auto folder = FileStatus::of(parent.get());
    if (!folder || !folder->entriesRemovableBy(cleaner.user)) return Outcome::skipped;

    auto before = FileStatus::at(parent.get(), name);
    if (!before || !unchangedSinceScan(*before, candidate) || !cleaner.eligible(*before, path, rule, now)) {
        return Outcome::skipped;
    }
    const Descriptor file(::openat(parent.get(), name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    if (!file.valid()) return Outcome::skipped;
    auto opened = FileStatus::of(file.get());
    if (!opened || opened->identity != candidate.identity || !lockFree(file.get())) return Outcome::skipped;
    auto after = FileStatus::at(parent.get(), name);
    if (!after || after->identity != before->identity || after->size != before->size ||
        after->changedSeconds != before->changedSeconds || after->changedNanoseconds != before->changedNanoseconds ||
        !cleaner.eligible(*after, path, rule, now)) {
        return Outcome::skipped;
    }
    if (!soleOpenerLease(file.get())) return Outcome::skipped;
    const int removed = ::unlinkat(parent.get(), name.c_str(), 0);
    const int error = errno;
    ::fcntl(file.get(), F_SETLEASE, F_UNLCK);
    if (removed == 0) return Outcome::removed;
    return error == ENOENT ? Outcome::skipped : Outcome::failed;
}

}  // namespace

SystemCacheCleaner::Result SystemCacheCleaner::clean(const Plan& plan, Date now,
                                                     const CleanupCancellation& cancellation) const {
    const SystemCacheCleaner cleaner = withResolvedExclusions();
    Result result;
    result.issues = plan.issues;
    if (plan.incomplete) {
        result.issues.insert(Issue::scanLimited);
        result.incomplete = true;
    } else {
        result.incomplete = plan.skipped > 0;
    }
    const SystemCleanupActivity activity = !inspectActivity ? SystemCleanupActivity::uninspected()
                                           : inspector      ? SystemCleanupActivity::capture(*inspector)
                                                            : SystemCleanupActivity{};
    if (!activity.available) {
        result.issues.insert(Issue::inspectionUnavailable);
        result.incomplete = true;
        return result;
    }
    // A plan naming a rule whose root reaches the user's own files removes nothing there.
    std::map<int, bool> personalRoots;
    for (const auto& candidate : plan.candidates) {
        if (cancellation && cancellation->load()) {
            result.issues.insert(Issue::scanLimited);
            result.incomplete = true;
            break;
        }
        if (candidate.ruleIndex < 0 || static_cast<std::size_t>(candidate.ruleIndex) >= cleaner.rules.size()) {
            ++result.skipped;
            continue;
        }
        auto personal = personalRoots.find(candidate.ruleIndex);
        if (personal == personalRoots.end()) {
            const auto& root = cleaner.rules[static_cast<std::size_t>(candidate.ruleIndex)].root;
            personal = personalRoots.emplace(candidate.ruleIndex, cleaner.holdsPersonalFiles(root)).first;
        }
        if (personal->second) {
            ++result.skipped;
            continue;
        }
        switch (removeOne(cleaner, candidate, cleaner.rules[static_cast<std::size_t>(candidate.ruleIndex)], activity,
                          now)) {
        case Outcome::removed:
            result.bytes += candidate.size;
            ++result.files;
            break;
        case Outcome::skipped: ++result.skipped; break;
        case Outcome::failed: ++result.failed; break;
        }
    }
    return result;
}

}  // namespace quillon
