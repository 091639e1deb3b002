// Which single file may go: the exclusion test, the eligibility test and the safe
// opening of folders.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include <algorithm>
#include <cerrno>
#include <set>

#include "platform/system/SmallFiles.h"
#include "system-status/cleanup/SystemCacheCleaner.h"

namespace quillon {

namespace {

std::string lastComponent(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "/a/b" gives "/a" and "/a" gives "/". A path without a slash gives an empty string, which equals
// no absolute root.
std::string parentOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The extension of a name: after its last ".", unless that dot starts the name.
std::string extensionOf(const std::string& name) {
    const auto dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) return {};
    return name.substr(dot + 1);
}

// The size test comes first because the subtraction would wrap around for a text shorter than the
// suffix.
bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool allDigits(const std::string& text) {
    // The test for empty is needed because all_of is true for an empty range.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Databases, locks, cookies, unfinished downloads and the files of LevelDB-style
// stores ("000123.log", MANIFEST-*, CURRENT) are never removed, whatever the rule.
bool isProtectedName(const std::string& name, const std::string& extension) {
    // Both sets hold lower-case entries because eligible() lower-cases the name before calling; an
    // entry with a capital letter would never match.
    static const std::set<std::string> extensions{"db",   "sqlite", "sqlite3", "keychain",
                                                  "keychain-db", "lock", "part", "crdownload"};
    static const std::set<std::string> names{"lock", "cookies", "history", "login data", "current"};
    if (extensions.count(extension)) return true;
    if (names.count(name)) return true;
    // Side files escape the extension set: "x.sqlite-wal" has the extension "sqlite-wal" and
    // "x.db-shm" has "db-shm". The search inside the name catches both.
    if (name.find(".sqlite") != std::string::npos || name.find(".db-") != std::string::npos) return true;
    if (endsWith(name, "-journal")) return true;
    if (name.rfind("manifest-", 0) == 0) return true;
    // An extension of "log" means the name has at least five characters, so taking off four cannot
    // wrap. "000123.log" is kept back, "app1.log" is not.
    if (extension == "log" && allDigits(name.substr(0, name.size() - 4))) return true;
    return false;
}

bool passesKind(const SystemCacheCleaner::Rule& rule, const std::string& path, const std::string& name,
                const std::string& extension) {
    using Kind = SystemCacheCleaner::Rule::Kind;
    switch (rule.kind) {
    case Kind::cache:
    case Kind::download: return true;
    case Kind::temporary: return extension == "tmp" || extension == "temp" || extension == "cache";
    // Rotated logs carry another extension, as "app.log.1" does with "1", so ".log." is looked for
    // inside the name.
    case Kind::log: return extension == "log" || extension == "ips" || name.find(".log.") != std::string::npos;
    // Only icons directly in the root pass: with root "/r", "/r/a.png" does and "/r/x/a.png" does
    // not.
    case Kind::websiteIcon: return extension == "png" && parentOf(path) == rule.root;
    }
    return false;
}

}  // namespace

std::uint64_t SystemCacheCleaner::Plan::totalSize() const {
    std::uint64_t total = 0;
    for (const auto& candidate : candidates) total += candidate.size;
    return total;
}

bool SystemCacheCleaner::isExcluded(const std::string& path) const {
    for (const auto& root : excludedRoots) {
        // The slash after the root must match too, so that "/a/cache" covers "/a/cache/x" but not
        // "/a/cache2". The comparison is purely textual, which is why plan() and clean() first
        // resolve links in the exclusions.
        if (path == root || (path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
                             path[root.size()] == '/')) {
            return true;
        }
    }
    return false;
}

namespace {

// Whether `folder` is `root` or lies below it.
bool isSameOrBelow(const std::string& folder, const std::string& root) {
    // Without this case "/" would contain nothing, since the character after it in "/home" is no
    // slash.
    if (root == "/") return true;
    return folder == root || (folder.size() > root.size() && folder.compare(0, root.size(), root) == 0 &&
                              folder[root.size()] == '/');
}

std::string withoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

}  // namespace

// Answers in two steps: first by path, whether the home folder or a user folder is the root or
// lies below it, then by looking for tell-tale folder names in the root itself. With home
// "/home/u", the roots "/home" and "/home/u" are refused by path, while "/home/u/.cache" goes on
// to the second step.
bool SystemCacheCleaner::holdsPersonalFiles(const std::string& rawRoot) const {
    const std::string root = withoutTrailingSlashes(rawRoot);
    if (root.empty() || root == "/") return true;
    std::set<std::string> names{"Desktop", "Documents", "Downloads", "Music", "Pictures", "Public", "Templates", "Videos"};
    std::vector<std::string> personal{home};
    for (const auto& folder : userFolders) {
        personal.push_back(folder);
        const std::string name = lastComponent(withoutTrailingSlashes(folder));
        if (!name.empty()) names.insert(name);
    }
    for (const auto& folder : personal) {
        if (!folder.empty() && isSameOrBelow(withoutTrailingSlashes(folder), root)) return true;
    }
    // A copy of a home folder (or one the settings do not name) shows by its folders.
    auto opened = openDirectory(root);
    // A root that cannot be opened is not called personal; plan() opens it again itself and sorts
    // out the error there.
    if (!opened) return false;
    bool holds = false;
    for (const auto& name : names) {
        struct stat status {};
        // A link with such a name counts even when its target is gone, because it is not followed.
        // A plain file does not count.
        if (::fstatat(*opened, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            (S_ISDIR(status.st_mode) || S_ISLNK(status.st_mode))) {
            holds = true;
            break;
        }
    }
    ::close(*opened);
    return holds;
}

bool SystemCacheCleaner::eligible(const FileStatus& status, const std::string& path, const Rule& rule,
                                  Date now) const {
    if (isExcluded(path)) return false;
    if (status.type != FileStatus::Type::regular) return false;
    if (status.owner != user) return false;
    // With a second hard link the data would survive under the other name, and removal would free
    // no space.
    if (status.links != 1) return false;
    if (status.size < 1) return false;
    if (status.immutableOrAppendOnly) return false;
    // The later of the two times counts: a file modified 40 days ago but read 2 days ago is 2 days
    // old. A time in the future gives a negative age, which fails a minimum of zero or more.
    const auto lastUse = std::max(status.accessedSeconds, status.modifiedSeconds);
    if (now.toUnix() - static_cast<double>(lastUse) < rule.minimumAge) return false;
    const std::string name = smallfiles::asciiLowerCased(lastComponent(path));
    const std::string extension = extensionOf(name);
    if (isProtectedName(name, extension)) return false;
    return passesKind(rule, path, name, extension);
}

// Opens the folder one component at a time from "/", since O_NOFOLLOW in a single open() would
// guard only the last component. The caller owns the returned descriptor and must close it. On
// failure errno holds the reason, which plan() reads.
std::optional<int> SystemCacheCleaner::openDirectory(const std::string& path) {
    if (path.empty() || path[0] != '/') {
        errno = EINVAL;
        return std::nullopt;
    }
    std::vector<std::string> pieces;
    std::size_t start = 1;
    while (start <= path.size()) {
        auto end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        // Empty pieces are dropped, so "/a//b/" gives "a" and "b", and "/" gives none and opens
        // the root folder itself.
        if (end > start) pieces.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    for (const auto& piece : pieces) {
        if (piece == "." || piece == "..") {
            errno = EINVAL;
            return std::nullopt;
        }
    }
    int current = ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (current < 0) return std::nullopt;
    for (const auto& piece : pieces) {
        const int next = ::openat(current, piece.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
        // Saved before close(), which may overwrite errno.
        const int saved = errno;
        ::close(current);
        if (next < 0) {
            // A symlink met with O_NOFOLLOW | O_DIRECTORY reports ENOTDIR or ELOOP.
            errno = saved;
            return std::nullopt;
        }
        current = next;
    }
    return current;
}

bool SystemCacheCleaner::isAccessDenied(int error) { return error == EACCES || error == EPERM; }

// Resolves the longest leading part that realpath() accepts and appends the rest unchanged. If
// "/u/link" leads to "/data" and "new" does not exist, "/u/link/new/x" becomes "/data/new/x".
std::string SystemCacheCleaner::resolvedLeniently(const std::string& path) {
    if (path.empty() || path[0] != '/') return path;
    std::string head = path;
    while (head.size() > 1 && head.back() == '/') head.pop_back();
    std::string tail;
    while (true) {
        char resolved[PATH_MAX];
        if (::realpath(head.c_str(), resolved)) {
            const std::string base = resolved;
            // The tail starts with a slash, so joining it to "/" would give "//x".
            return tail.empty() ? base : (base == "/" ? tail : base + tail);
        }
        const auto slash = head.rfind('/');
        if (slash == std::string::npos || head == "/") return path;
        tail = head.substr(slash) + tail;
        head = slash == 0 ? "/" : head.substr(0, slash);
    }
}

// The scan never passes through a link, so an exclusion written with one would not match the paths
// it meets. Only the copy's exclusions change; rule roots stay as given, and openDirectory()
// refuses those that contain links.
SystemCacheCleaner SystemCacheCleaner::withResolvedExclusions() const {
    SystemCacheCleaner resolved = *this;
    for (auto& root : resolved.excludedRoots) root = resolvedLeniently(root);
    return resolved;
}

}  // namespace quillon
