#include "system-status/cleanup/CleanupBaseCheck.h"

#include <QDir>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

#include "system-status/cleanup/SystemCacheCleaner.h"
#include "system-status/cleanup/SystemCleanupRules.h"

namespace quillon::CleanupBaseCheck {

namespace {

// An absolute folder with "." and ".." pieces and repeated or trailing slashes dropped,
// then the links of its longest existing leading part resolved; empty for anything else.
std::string resolvedFolder(const std::string& folder) {
    if (folder.empty() || folder[0] != '/') return {};
    const std::string clean = QDir::cleanPath(QString::fromStdString(folder)).toStdString();
    return SystemCacheCleaner::resolvedLeniently(clean);
}

// Whether `folder` is `outer` or lies below it (both resolved).
bool isOrLiesIn(const std::string& folder, const std::string& outer) {
    if (folder.empty() || outer.empty()) return false;
    if (outer == "/") return true;
    return folder == outer ||
           (folder.size() > outer.size() && folder.compare(0, outer.size(), outer) == 0 && folder[outer.size()] == '/');
}

bool overlaps(const std::string& a, const std::string& b) { return isOrLiesIn(a, b) || isOrLiesIn(b, a); }

std::string parentOf(const std::string& folder) {
    const auto slash = folder.rfind('/');
    return slash == 0 ? std::string("/") : folder.substr(0, slash);
}

const std::string& valueOf(Base kind, const CleanupPlaces& places) {
    switch (kind) {
    case Base::cache: return places.cacheHome;
    case Base::config: return places.configHome;
    case Base::state: return places.stateHome;
    case Base::temporary: return places.temporary;
    }
    return places.temporary;
}

// A folder that keeps settings or data, or another kind's base: no base may be, hold or
// lie in it, unless it is the base's own kind. The temporary folder may hold another
// kind's base (a private cache folder below /tmp), never be it or lie inside it.
struct Guarded {
    std::string folder;  // resolved
    const char* reason;
    std::optional<Base> kind;
    bool fromVariable = false;  // named by another base's variable, not a default folder
};

std::vector<Guarded> guardedFolders(const CleanupPlaces& places, const std::string& home) {
    std::vector<Guarded> guarded;
    const auto add = [&](const std::string& raw, const char* reason, std::optional<Base> kind = std::nullopt,
                         bool fromVariable = false) {
        const std::string folder = resolvedFolder(raw);
        // A setting that names the home folder or a folder above it is refused on its own;
        // here it would make every folder its inside.
        if (folder.empty() || (!home.empty() && isOrLiesIn(home, folder))) return;
        guarded.push_back({folder, reason, kind, fromVariable});
    };
    const auto inHome = [&](const char* relative) { return home.empty() ? std::string() : home + "/" + relative; };
    add(places.configHome, "config_folder", Base::config, true);
    add(inHome(".config"), "config_folder", Base::config);
    add(places.dataHome, "data_folder");
    add(inHome(".local/share"), "data_folder");
    add(places.cacheHome, "cache_folder", Base::cache, true);
    add(inHome(".cache"), "cache_folder", Base::cache);
    add(places.stateHome, "state_folder", Base::state, true);
    add(inHome(".local/state"), "state_folder", Base::state);
    add(places.temporary, "temporary_folder", Base::temporary, true);
    // ~/.local also holds the user's programs and libraries.
    add(inHome(".local"), "local_folder");
    // Sandboxed and packaged apps keep their settings, data and caches together there.
    for (const char* folder : {".var", "snap", ".mozilla"}) add(inHome(folder), "app_folder");
    for (const char* folder : {".ssh", ".gnupg"}) add(inHome(folder), "key_folder");
    for (const auto& folder : places.userFolders) add(folder, "user_folder");
    return guarded;
}

// The folder a base of `kind` is by default, below the home folder.
std::string defaultFolder(Base kind, const std::string& home) {
    if (home.empty()) return {};
    switch (kind) {
    case Base::cache: return home + "/.cache";
    case Base::config: return home + "/.config";
    case Base::state: return home + "/.local/state";
    case Base::temporary: return {};
    }
    return {};
}

// Whether the folder's own name says it is a base of `kind`: a word of it (letters between
// other characters) ends in "cache", "config", "state", or for the temporary folder "tmp"
// or "temp", also in the plural (~/.mycache, /srv/cache-home, Caches, /var/tmp). A
// temporary folder in the home folder is the user's scratch folder (~/tmp) whatever its
// name: the user keeps things there as long as they like.
bool namedForItsKind(Base kind, const std::string& folder, const std::string& home) {
    if (kind == Base::temporary && isOrLiesIn(folder, home)) return false;
    static const std::map<Base, QStringList> words{{Base::cache, {QStringLiteral("cache")}},
                                                   {Base::config, {QStringLiteral("config")}},
                                                   {Base::state, {QStringLiteral("state")}},
                                                   {Base::temporary, {QStringLiteral("tmp"), QStringLiteral("temp")}}};
    const QString name = QString::fromStdString(folder.substr(folder.rfind('/') + 1)).toLower();
    static const QRegularExpression notLetters(QStringLiteral("[^a-z]+"));
    for (const QString& part : name.split(notLetters, Qt::SkipEmptyParts)) {
        for (const QString& word : words.at(kind)) {
            if (part.endsWith(word) || part.endsWith(word + QLatin1Char('s'))) return true;
        }
    }
    return false;
}

// Whether the folder holds a cache directory tag: a regular file CACHEDIR.TAG (not a link)
// that begins with the tag's signature, which tools write into the caches they make.
bool holdsCacheTag(const std::string& folder) {
    static const std::string signature = "Signature: 8a477f597d28d172789f06886806bc55";
    const std::string path = folder + "/CACHEDIR.TAG";
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat status {};
    std::string start(signature.size(), '\0');
    const bool tagged = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
                        ::read(fd, start.data(), start.size()) == static_cast<ssize_t>(start.size()) && start == signature;
    ::close(fd);
    return tagged;
}

}  // namespace

const char* variableOf(Base kind) {
    switch (kind) {
    case Base::cache: return "XDG_CACHE_HOME";
    case Base::config: return "XDG_CONFIG_HOME";
    case Base::state: return "XDG_STATE_HOME";
    case Base::temporary: return "TMPDIR";
    }
    return "";
}

std::optional<std::string> refusal(Base kind, const CleanupPlaces& places) {
    const std::string base = resolvedFolder(valueOf(kind, places));
    if (base.empty()) return std::nullopt;  // yields no rule anyway
    const std::string home = resolvedFolder(places.home);
    if (base == "/" || (!home.empty() && isOrLiesIn(home, base))) return base == home ? "home_folder" : "above_home_folder";
    const std::string ownDefault = resolvedFolder(defaultFolder(kind, home));
    const bool inOwnDefault = isOrLiesIn(base, ownDefault);
    for (const Guarded& guarded : guardedFolders(places, home)) {
        if (guarded.kind == kind) continue;
        // A folder that holds the base's own default folder (~/.local holds ~/.local/state)
        // guards only what lies outside that default.
        if (inOwnDefault && isOrLiesIn(ownDefault, guarded.folder)) continue;
        // Another base's variable set to this base's default folder is refused on its
        // own; this base is still what its rules take it for.
        if (inOwnDefault && guarded.fromVariable && overlaps(guarded.folder, ownDefault)) continue;
        const bool clash = guarded.kind == Base::temporary ? isOrLiesIn(guarded.folder, base) : overlaps(base, guarded.folder);
        if (clash) return guarded.reason;
    }
    // Below the home folder, a folder deeper down than its own (~/projects/cache,
    // ~/.thunderbird/profile) belongs to something else: only the default folder, a
    // folder inside it, or a folder directly in the home folder is known to be the base's.
    if (!home.empty() && isOrLiesIn(base, home) && !inOwnDefault && parentOf(base) != home) return "inside_other_folder";
    // Anywhere else than its default, a folder of the user's (~/src, a data disk) may hold
    // anything: only a folder whose name says what it is, or that is tagged as a cache,
    // is known to be the base's. The default temporary folder is /tmp.
    if (!inOwnDefault && !namedForItsKind(kind, base, home) && !holdsCacheTag(base)) return "unmarked_folder";
    // A cache, settings or state folder is the user's own; the temporary folder may be
    // shared (/tmp belongs to root).
    struct stat status {};
    if (kind != Base::temporary && ::stat(base.c_str(), &status) == 0 && status.st_uid != ::getuid()) return "not_own_folder";
    return std::nullopt;
}

std::vector<RefusedBase> refusedBases(const CleanupPlaces& places) {
    std::vector<RefusedBase> refused;
    for (const Base kind : {Base::cache, Base::config, Base::state, Base::temporary}) {
        const std::string variable = variableOf(kind);
        const auto& ignored = places.relativeVariables;
        if (std::find(ignored.begin(), ignored.end(), variable) != ignored.end()) refused.push_back({variable, "relative_value"});
        if (auto reason = refusal(kind, places)) refused.push_back({variable, *reason});
    }
    return refused;
}

}  // namespace quillon::CleanupBaseCheck
