// JSON form of the preferences record: the bare record, keys equal to the
// field names. Keys added in later versions are optional on reading and get
// their defaults; the module order of older files gains the modules added since.
#include "preferences/CaseCoding.h"
#include "preferences/Preferences.h"

namespace quillon {

namespace {

// Keeps the order of the list, which for moduleOrder is the user's own arrangement. Names are
// stored instead of numbers, so reordering the enumeration leaves existing files readable.
Json caseNames(const std::vector<SettingsModule>& modules) {
    Json array = Json::array();
    for (SettingsModule module : modules) array.push_back(json::utf8(caseName(module)));
    return array;
}

// One unknown name throws and rejects the whole list. Repeated names are kept at this stage, and
// `what` labels errors of the array and of its elements alike.
std::vector<SettingsModule> modulesFromJson(const Json& value, const char* what) {
    std::vector<SettingsModule> modules;
    for (const Json& name : caseCoding::array(value, what)) modules.push_back(caseCoding::decode(name, what, &settingsModuleNamed));
    return modules;
}

bool holdsExactly(const std::vector<SettingsModule>& order, std::set<SettingsModule> expected) {
    return order.size() == expected.size() && std::set<SettingsModule>(order.begin(), order.end()) == expected;
}

// Files written before quick launch and system status existed keep the user's order
// and gain the new modules at the end.
void migrateModuleOrder(std::vector<SettingsModule>& order) {
    using M = SettingsModule;
    if (holdsExactly(order, {M::todo, M::pomodoro, M::motto})) order.push_back(M::quickLaunch);
    // A list that matches neither test stays as it is, and validate decides whether it is
    // acceptable.
    if (holdsExactly(order, {M::todo, M::pomodoro, M::motto, M::quickLaunch})) order.push_back(M::systemStatus);
}

}  // namespace

// Writes whatever the record holds without validating it. The keys must stay equal to those
// fromJson reads, since a renamed required key would make new files unreadable.
Json Preferences::toJson() const {
    Json object = Json::object();
    object["language"] = json::utf8(caseName(language));
    object["appearance"] = json::utf8(caseName(appearance));
    object["panelTheme"] = json::utf8(caseName(panelTheme));
    object["panelTrigger"] = json::utf8(caseName(panelTrigger));
    object["showAppIcon"] = showAppIcon;
    object["keepInDock"] = keepInDock;
    object["systemMetrics"] = systemMetrics.toJson();
    // The namespace is spelled out because an unqualified toJson would find this member function
    // first, which takes no argument.
    object["systemRefreshInterval"] = quillon::toJson(systemRefreshInterval);
    object["moduleOrder"] = caseNames(moduleOrder);
    // The set iterates in the enumeration's order, so equal sets give the same array whatever
    // order the modules were hidden in.
    object["hiddenModules"] = caseNames({hiddenModules.begin(), hiddenModules.end()});
    object["showTodoTime"] = showTodoTime;
    object["subtaskExpansion"] = json::utf8(caseName(subtaskExpansion));
    object["completionDisplay"] = json::utf8(caseName(completionDisplay));
    object["todoMinutes"] = todoMinutes;
    object["focusMinutes"] = focusMinutes;
    object["restMinutes"] = restMinutes;
    object["notifyPomodoro"] = notifyPomodoro;
    object["playPomodoroSound"] = playPomodoroSound;
    object["music"] = json::utf8(caseName(music));
    object["ringingMode"] = json::utf8(caseName(ringingMode));
    object["localMusic"] = localMusicToJson(localMusic);
    // An unset choice leaves the key out, and fromJson reads the missing key back as unset.
    if (selectedLocalMusicID) object["selectedLocalMusicID"] = json::utf8(*selectedLocalMusicID);
    object["quickLaunchDisplay"] = quillon::toJson(quickLaunchDisplay);
    if (quickLaunchBrowserID) object["quickLaunchBrowserID"] = json::utf8(*quickLaunchBrowserID);
    object["todoSound"] = todoSound.toJson();
    return object;
}

Preferences Preferences::fromJson(const Json& object) {
    // Starts from the field defaults, so an optional key that is missing below simply leaves its
    // default standing. A throw on the way discards the partly filled record, and the caller never
    // sees it.
    Preferences p;
    p.language = caseCoding::decode(json::require(object, "language"), "language", &appLanguageNamed);
    p.appearance = caseCoding::decode(json::require(object, "appearance"), "appearance", &appAppearanceNamed);
    p.panelTheme = caseCoding::decode(json::require(object, "panelTheme"), "panelTheme", &panelThemeNamed);
    p.panelTrigger = caseCoding::decode(json::require(object, "panelTrigger"), "panelTrigger", &panelTriggerNamed);
    p.showAppIcon = json::boolAt(object, "showAppIcon");
    p.keepInDock = json::boolAt(object, "keepInDock");
    p.moduleOrder = modulesFromJson(json::require(object, "moduleOrder"), "moduleOrder");
    // Must run before the record is validated, because validate demands all five modules and would
    // refuse an older list of three or four.
    migrateModuleOrder(p.moduleOrder);

    if (const Json* metrics = json::optional(object, "systemMetrics")) {
        p.systemMetrics = SystemMetricConfiguration::fromJson(*metrics);
    }
    if (const Json* interval = json::optional(object, "systemRefreshInterval")) {
        p.systemRefreshInterval = systemRefreshIntervalFromJson(*interval);
    }

    const auto hidden = modulesFromJson(json::require(object, "hiddenModules"), "hiddenModules");
    // Names repeated in the file collapse here, so the hidden list needs no check for duplicates,
    // unlike the module order.
    p.hiddenModules = {hidden.begin(), hidden.end()};
    p.showTodoTime = json::boolAt(object, "showTodoTime");
    p.subtaskExpansion = caseCoding::decode(json::require(object, "subtaskExpansion"), "subtaskExpansion", &subtaskExpansionNamed);
    p.completionDisplay = caseCoding::decode(json::require(object, "completionDisplay"), "completionDisplay", &completionDisplayNamed);
    // Ranges are not checked while reading: 500 minutes decodes without complaint and is refused
    // only by validate, whose limit is 480.
    p.todoMinutes = json::int64At(object, "todoMinutes");
    p.focusMinutes = json::int64At(object, "focusMinutes");
    p.restMinutes = json::int64At(object, "restMinutes");
    p.notifyPomodoro = json::boolAt(object, "notifyPomodoro");
    p.playPomodoroSound = json::boolAt(object, "playPomodoroSound");
    p.music = caseCoding::decode(json::require(object, "music"), "music", &reminderMusicNamed);

    if (const Json* localMusic = json::optional(object, "localMusic")) p.localMusic = localMusicFromJson(*localMusic, "localMusic");
    if (const Json* selected = json::optional(object, "selectedLocalMusicID")) {
        p.selectedLocalMusicID = json::toString(*selected, "selectedLocalMusicID");
    }
    if (const Json* display = json::optional(object, "quickLaunchDisplay")) {
        p.quickLaunchDisplay = quickLaunchDisplayModeFromJson(*display);
    }
    if (const Json* browser = json::optional(object, "quickLaunchBrowserID")) {
        p.quickLaunchBrowserID = json::toString(*browser, "quickLaunchBrowserID");
    }
    // Without this key the to-do sound gets its own defaults; it does not take over the Pomodoro
    // sound read above.
    if (const Json* sound = json::optional(object, "todoSound")) p.todoSound = SoundConfiguration::fromJson(*sound);
    // toJson writes this key every time, yet a file without it is accepted and rings once.
    if (const Json* ringing = json::optional(object, "ringingMode")) {
        p.ringingMode = caseCoding::decode(*ringing, "ringingMode", &ringingModeNamed);
    }
    return p;
}

}  // namespace quillon
