#include "system-status/cleanup/SystemCleanupRules.h"

#include <QDir>
#include <QStandardPaths>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <unistd.h>

#include "core/log/DiagnosticLog.h"
#include "platform/foundation/XdgFolders.h"
#include "system-status/cleanup/CleanupBaseCheck.h"

namespace quillon {

namespace {

using Kind = SystemCacheCleaner::Rule::Kind;
using Terms = std::vector<std::string>;

struct Browser {
    std::string cacheFolder;                  // below $XDG_CACHE_HOME or the sandbox's cache
    std::vector<std::string> sandboxCaches;   // below $HOME: snap and flatpak copies
    Terms terms;
};

const std::vector<Browser>& browsers() {
    static const std::vector<Browser> list{
        {"google-chrome", {".var/app/com.google.Chrome/cache/google-chrome"}, {"/opt/google/chrome", "google-chrome", "chrome"}},
        {"chromium",
         {"snap/chromium/common/.cache/chromium", ".var/app/org.chromium.Chromium/cache/chromium"},
         {"chromium", "chromium-browser"}},
        {"microsoft-edge", {".var/app/com.microsoft.Edge/cache/microsoft-edge"}, {"/opt/microsoft/msedge", "microsoft-edge", "msedge"}},
        {"microsoft-edge-beta", {}, {"/opt/microsoft/msedge", "microsoft-edge", "msedge"}},
        {"microsoft-edge-dev", {}, {"/opt/microsoft/msedge", "microsoft-edge", "msedge"}},
        {"BraveSoftware/Brave-Browser",
         {".var/app/com.brave.Browser/cache/BraveSoftware/Brave-Browser"},
         {"/opt/brave.com/brave", "brave-browser", "brave"}},
        {"mozilla/firefox",
         {"snap/firefox/common/.cache/mozilla/firefox", ".var/app/org.mozilla.firefox/cache/mozilla/firefox"},
         {"firefox", "firefox-esr"}},
    };
    return list;
}

struct ElectronApp {
    std::string configFolder;
    Terms terms;
};

// Electron apps keep databases and cookies in their config folder: only their cache
// subfolders are cleaned.
const std::vector<ElectronApp>& electronApps() {
    static const std::vector<ElectronApp> list{
        {"Code", {"/share/code/", "code"}},
        {"Slack", {"slack"}},
        {"discord", {"discord"}},
        {"GitHub Desktop", {"github-desktop", "github desktop"}},
    };
    return list;
}

const std::vector<std::string> kElectronCaches{"Cache", "Code Cache", "GPUCache", "CachedData", "CachedExtensionVSIXs"};

std::string joined(const std::string& folder, const std::string& relative) {
    if (folder.empty()) return {};
    return folder.back() == '/' ? folder + relative : folder + "/" + relative;
}

bool inside(const std::string& path, const std::string& root) {
    return path == root || (path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
                            (root == "/" || path[root.size()] == '/'));
}

std::string utf8(const QString& text) { return text.toStdString(); }

std::string trimmed(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

}  // namespace

CleanupPlaces CleanupPlaces::current() {
    CleanupPlaces places;
    places.home = utf8(QDir::homePath());
    places.dataHome = utf8(xdg::dataHome());
    places.cacheHome = utf8(xdg::cacheHome());
    places.configHome = utf8(xdg::configHome());
    places.stateHome = utf8(xdg::stateHome());
    // Not QDir::tempPath(): it resolves a relative TMPDIR against the working folder.
    const QString temporary = qEnvironmentVariable("TMPDIR");
    places.temporary = QDir::isAbsolutePath(temporary) ? utf8(QDir::cleanPath(temporary)) : std::string("/tmp");
    for (const char* variable : {"XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "TMPDIR"}) {
        const QString value = qEnvironmentVariable(variable);
        if (!value.isEmpty() && !QDir::isAbsolutePath(value)) places.relativeVariables.push_back(variable);
    }
    for (const auto location : {QStandardPaths::DesktopLocation, QStandardPaths::DocumentsLocation,
                                QStandardPaths::DownloadLocation, QStandardPaths::MusicLocation,
                                QStandardPaths::PicturesLocation, QStandardPaths::PublicShareLocation,
                                QStandardPaths::TemplatesLocation, QStandardPaths::MoviesLocation}) {
        const QString folder = QStandardPaths::writableLocation(location);
        if (!folder.isEmpty()) places.userFolders.push_back(utf8(folder));
    }
    const AppEnvironment& environment = AppEnvironment::current();
    places.library = environment.library();
    places.channel = environment.channel();
    return places;
}

namespace SystemCleanupRules {

std::optional<std::string> canonical(const std::string& path) {
    if (path.empty() || path[0] != '/') return std::nullopt;
    char resolved[PATH_MAX];
    if (!::realpath(path.c_str(), resolved)) return std::nullopt;
    return std::string(resolved);
}

namespace {

// A base folder (home, an XDG folder, the temporary folder) with its links resolved. A
// base below the home folder gets the home folder's own links resolved and no others.
std::optional<std::string> resolvedBase(const std::string& base, const CleanupPlaces& places) {
    if (base.empty() || base[0] != '/') return std::nullopt;
    const std::string home = trimmed(places.home);
    if (!home.empty() && inside(trimmed(base), home)) {
        // Below the home folder nothing is resolved: a link there is never followed.
        auto resolvedHome = canonical(home);
        if (!resolvedHome) return std::nullopt;
        return *resolvedHome + trimmed(base).substr(home.size());
    }
    return canonical(base);
}

std::optional<std::string> linkFreeRoot(const std::string& base, const std::string& relative,
                                        const CleanupPlaces& places) {
    auto resolved = resolvedBase(base, places);
    if (!resolved) return std::nullopt;
    const std::string root = relative.empty() ? *resolved : joined(*resolved, relative);
    // Opened without following any link: a root that is a link, or that is reached
    // through one, fails here and is dropped, as is a root that does not exist.
    auto folder = SystemCacheCleaner::openDirectory(root);
    if (!folder) return std::nullopt;
    ::close(*folder);
    return root;
}

}  // namespace

std::string personalFolder(const std::string& folder, const CleanupPlaces& places) {
    if (folder.empty()) return {};
    return resolvedBase(folder, places).value_or(SystemCacheCleaner::resolvedLeniently(trimmed(folder)));
}

std::vector<SystemCacheCleaner::Rule> production(const CleanupPlaces& places) {
    struct Wanted {
        std::string base;
        std::string relative;
        SystemCacheCleaner::Rule rule;
    };
    std::vector<Wanted> wanted;
    // A base not known to be what its rules take it for carries none.
    using CleanupBaseCheck::Base;
    const auto usable = [&](Base kind, const std::string& base) {
        return CleanupBaseCheck::refusal(kind, places) ? std::string() : base;
    };
    const std::string cacheHome = usable(Base::cache, places.cacheHome);
    const std::string configHome = usable(Base::config, places.configHome);
    const std::string stateHome = usable(Base::state, places.stateHome);
    const std::string temporary = usable(Base::temporary, places.temporary);
    const auto add = [&](const std::string& base, const std::string& relative, Kind kind, double age, Terms terms) {
        if (!base.empty()) wanted.push_back({base, relative, {{}, kind, age, std::move(terms)}});
    };
    for (const auto& browser : browsers()) {
        add(cacheHome, browser.cacheFolder, Kind::cache, kWeek, browser.terms);
        for (const auto& sandbox : browser.sandboxCaches) add(places.home, sandbox, Kind::cache, kWeek, browser.terms);
    }
    for (const auto& app : electronApps()) {
        for (const auto& cache : kElectronCaches) {
            add(configHome, joined(app.configFolder, cache), Kind::cache, kWeek, app.terms);
        }
    }
    // The package managers themselves, never a bare interpreter: a Python or Node program
    // that happens to run does not use these caches.
    add(cacheHome, "Homebrew/downloads", Kind::download, kMonth, {"brew", "/homebrew/"});
    add(cacheHome, "pip", Kind::download, kMonth, {"pip", "-m pip"});
    add(cacheHome, "yarn", Kind::download, kMonth, {"yarn", "yarnpkg"});
    add(places.home, ".npm/_cacache", Kind::download, kMonth, {"npm", "npx"});
    add(stateHome, "", Kind::log, kMonth, {});
    add(places.home, ".npm/_logs", Kind::log, kMonth, {"npm", "npx"});
    add(temporary, "", Kind::temporary, kMonth, {});
    const AppEnvironment environment(
        places.channel == AppEnvironment::Channel::release
            ? Json::object({{"CFBundleIdentifier", AppEnvironment::releaseBundleIdentifier().toStdString()}})
            : Json::object(),
        places.library);
    const std::string iconBase = trimmed(utf8(places.library.cache));
    const std::string icons = utf8(environment.websiteIconFolder());
    if (!iconBase.empty() && inside(icons, iconBase) && icons.size() > iconBase.size()) {
        add(iconBase, icons.substr(iconBase.size() + 1), Kind::websiteIcon, kWeek, {});
    }

    SystemCacheCleaner guard;
    guard.home = personalFolder(places.home, places);
    for (const auto& folder : places.userFolders) guard.userFolders.push_back(personalFolder(folder, places));
    std::vector<SystemCacheCleaner::Rule> rules;
    for (auto& entry : wanted) {
        auto root = linkFreeRoot(entry.base, entry.relative, places);
        if (!root) continue;
        bool overlaps = false;
        for (const auto& kept : rules) {
            overlaps = overlaps || (inside(*root, kept.root) && !guard.holdsPersonalFiles(kept.root));
        }
        if (overlaps) continue;
        entry.rule.root = *root;
        rules.push_back(std::move(entry.rule));
    }
    return rules;
}

SystemCacheCleaner cleaner(const CleanupPlaces& places, DiagnosticLog* log) {
    if (log) {
        // Not an error: the settings point a base at a folder not known to be what its
        // rules take it for (or at a relative folder), which Quick Clean leaves alone.
        // Said once, when the cleaner is made, never per scan; the folder itself stays
        // out of the log.
        for (const auto& base : CleanupBaseCheck::refusedBases(places)) {
            log->record(QStringLiteral("systemStatus"), QStringLiteral("cleanup.base_skipped"), logLevel::info,
                        {{QStringLiteral("variable"), QString::fromStdString(base.variable)},
                         {QStringLiteral("reason"), QString::fromStdString(base.reason)}});
        }
    }
    SystemCacheCleaner result;
    result.rules = production(places);
    result.excludedRoots = excludedRoots(places);
    result.home = personalFolder(places.home, places);
    for (const auto& folder : places.userFolders) result.userFolders.push_back(personalFolder(folder, places));
    result.user = ::getuid();
    result.places = std::make_shared<const CleanupPlaces>(places);
    return result;
}

std::vector<std::string> excludedRoots(const CleanupPlaces& places) {
    const AppEnvironment release(
        Json::object({{"CFBundleIdentifier", AppEnvironment::releaseBundleIdentifier().toStdString()}}), places.library);
    const AppEnvironment development(Json::object(), places.library);
    const bool releaseRuns = places.channel == AppEnvironment::Channel::release;
    std::vector<std::string> folders{utf8(release.dataFolder()),     utf8(release.logFolder()),
                                     utf8(development.dataFolder()), utf8(development.logFolder()),
                                     utf8((releaseRuns ? development : release).cacheFolder())};
    std::vector<std::string> roots;
    // Resolved as far as they exist, so that a folder made later (the log folder, say)
    // is still recognised when the home folder is reached through a link; the cleaner
    // resolves them again before every scan and removal.
    for (const auto& folder : folders) roots.push_back(SystemCacheCleaner::resolvedLeniently(folder));
    return roots;
}

}  // namespace SystemCleanupRules

SystemCacheCleaner SystemCacheCleaner::production() {
    const CleanupPlaces places = CleanupPlaces::current();
    DiagnosticLog* log = CleanupBaseCheck::refusedBases(places).empty() ? nullptr : &DiagnosticLog::shared();
    SystemCacheCleaner cleaner = SystemCleanupRules::cleaner(places, log);
    cleaner.inspector = std::make_shared<LinuxProcessInspector>();
    return cleaner;
}

SystemCacheCleaner SystemCacheCleaner::withCurrentFolders() const {
    if (!places) return *this;
    // The base folders were reported once, when the cleaner was made; not again per scan.
    SystemCacheCleaner current = SystemCleanupRules::cleaner(*places, nullptr);
    current.maximumEntries = maximumEntries;
    current.inspectActivity = inspectActivity;
    current.inspector = inspector;
    current.user = user;
    return current;
}

SystemCacheCleaner SystemCacheCleaner::singleRoot(const std::string& root, std::shared_ptr<ProcessInspector> inspector) {
    SystemCacheCleaner cleaner;
    std::string path = SystemCleanupRules::canonical(root).value_or(root);
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    cleaner.rules.push_back(Rule{path, Rule::Kind::websiteIcon, SystemCleanupRules::kWeek, {}});
    const CleanupPlaces places = CleanupPlaces::current();
    cleaner.home = SystemCleanupRules::personalFolder(places.home, places);
    for (const auto& folder : places.userFolders) cleaner.userFolders.push_back(SystemCleanupRules::personalFolder(folder, places));
    cleaner.inspector = std::move(inspector);
    cleaner.user = ::getuid();
    return cleaner;
}

}  // namespace quillon
