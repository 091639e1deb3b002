#include "system-status/cleanup/CleanupBaseCheck.h"

#include <QDir>
#include <QString>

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

}  // namespace

std::optional<std::string> refusal(const std::string& rawBase, const CleanupPlaces& places) {
    const std::string base = resolvedFolder(rawBase);
    if (base.empty()) return std::nullopt;  // yields no rule anyway
    const std::string home = resolvedFolder(places.home);
    if (!home.empty()) {
        if (base == home) return "home_folder";
        if (isOrLiesIn(home, base)) return "above_home_folder";
        // ~/.local holds the default data and state folders and the user's programs.
        if (isOrLiesIn(resolvedFolder(home + "/.local"), base)) return "local_folder";
        // The default data folder, whatever XDG_DATA_HOME says: programs that ignore
        // the variable still keep their data there.
        if (isOrLiesIn(resolvedFolder(home + "/.local/share"), base)) return "data_folder";
    } else if (base == "/") {
        return "above_home_folder";
    }
    if (isOrLiesIn(resolvedFolder(places.dataHome), base)) return "data_folder";
    for (const auto& raw : places.userFolders) {
        const std::string folder = resolvedFolder(raw);
        if (folder.empty()) continue;
        if (base == folder) return "user_folder";
        if (isOrLiesIn(folder, base)) return "above_user_folder";
        // A user folder that is the home folder (as xdg-user-dirs writes one the user
        // removed) or lies above it would make every base below the home folder its
        // inside: it is judged by the home folder alone.
        if (!isOrLiesIn(home, folder) && isOrLiesIn(base, folder)) return "inside_user_folder";
    }
    return std::nullopt;
}

std::vector<RefusedBase> refusedBases(const CleanupPlaces& places) {
    std::vector<RefusedBase> refused;
    for (const auto& [variable, base] : {std::pair{"XDG_CACHE_HOME", &places.cacheHome},
                                         {"XDG_CONFIG_HOME", &places.configHome},
                                         {"XDG_STATE_HOME", &places.stateHome},
                                         {"TMPDIR", &places.temporary}}) {
        if (auto reason = refusal(*base, places)) refused.push_back({variable, *reason});
    }
    return refused;
}

}  // namespace quillon::CleanupBaseCheck
