/*
 * Checks how settings travel from JSON text to a Preferences value and back. fromJson settles key
 * presence, types and names and throws DecodingError; validate then judges the finished value and
 * throws PreferencesFailure, so a module list can decode cleanly and still be refused. toJson
 * writes the value out for the round trips. Most tests take the same small JSON object or a
 * default Preferences, alter one thing and look at which of the two stages objects.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/errors/PreferencesFailure.h"
#include "preferences/Preferences.h"

using namespace quillon;
using SM = SettingsModule;

namespace {

// A file from before the optional keys existed: only what is required.
Json requiredOnly() {
    // The module order differs from the default and the sound values differ from the default
    // pomodoro sound, so a reader that fell back to defaults would be noticed. "motto" is hidden
    // twice on purpose: hiddenModules is read into a set, so the pair must collapse to one entry
    // rather than fail.
    return Json::parse(R"({
        "language": "english", "appearance": "dark", "panelTheme": "frosted", "panelTrigger": "hover",
        "showAppIcon": false, "keepInDock": true,
        "moduleOrder": ["systemStatus", "todo", "pomodoro", "motto", "quickLaunch"],
        "hiddenModules": ["motto", "motto"],
        "showTodoTime": false, "subtaskExpansion": "all", "completionDisplay": "entry",
        "todoMinutes": 30, "focusMinutes": 25, "restMinutes": 10,
        "notifyPomodoro": false, "playPomodoroSound": true, "music": "soft"})");
}

// Has to list the same 17 keys as requiredOnly(). Erasing a key that the object lacks changes
// nothing, so a name found only here would make the missing-key check fail, while a key found only
// in the object would go unchecked.
const char* const kRequiredKeys[] = {"language",     "appearance",       "panelTheme",        "panelTrigger",
                                     "showAppIcon",  "keepInDock",       "moduleOrder",       "hiddenModules",
                                     "showTodoTime", "subtaskExpansion", "completionDisplay", "todoMinutes",
                                     "focusMinutes", "restMinutes",      "notifyPomodoro",    "playPomodoroSound",
                                     "music"};

// An id of the accepted form: 64 lower-case characters. The validation cases below vary its case
// or point to another id of the same length.
const QString kId = QString(64, QLatin1Char('c'));

// Returns the keys in the object's iteration order. The list it is compared with is not
// alphabetical, so the comparison also requires Json to keep insertion order.
std::vector<std::string> keysOf(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items()) keys.push_back(item.key());
    return keys;
}

}  // namespace

// The validation cases below start from a default Preferences and break one thing, so they prove
// something only while the untouched defaults pass. The two default sounds differ just in their
// first field: the to-do sound is on, the pomodoro sound is off.
TEST(Preferences, DefaultsAreValid) {
    const Preferences defaults;
    EXPECT_NO_THROW(defaults.validate());
    EXPECT_EQ(defaults.moduleOrder, (std::vector<SM>{SM::todo, SM::pomodoro, SM::motto, SM::quickLaunch, SM::systemStatus}));
    EXPECT_EQ(defaults.quickLaunchDisplay, QuickLaunchDisplayMode::iconWithText);
    EXPECT_EQ(defaults.todoSound, (SoundConfiguration{true, ReminderMusic::bell, {}, std::nullopt, RingingMode::once}));
    EXPECT_EQ(defaults.pomodoroSound(), (SoundConfiguration{false, ReminderMusic::bell, {}, std::nullopt, RingingMode::once}));
}

// Reading fills the eight absent optional keys with defaults, and writing stores those defaults
// explicitly. The written object therefore has 17 required keys plus 8 optional ones, less the two
// unset ids: 23 keys.
TEST(Preferences, FileWithOnlyRequiredKeysReadsWithDefaultsAndIsWrittenInFull) {
    const Preferences read = Preferences::fromJson(requiredOnly());
    EXPECT_EQ(read.language, AppLanguage::english);
    EXPECT_EQ(read.appearance, AppAppearance::dark);
    EXPECT_EQ(read.panelTheme, PanelTheme::frosted);
    EXPECT_EQ(read.panelTrigger, PanelTrigger::hover);
    EXPECT_FALSE(read.showAppIcon);
    EXPECT_TRUE(read.keepInDock);
    EXPECT_EQ(read.hiddenModules, std::set<SM>{SM::motto});
    EXPECT_EQ(read.subtaskExpansion, SubtaskExpansion::all);
    EXPECT_EQ(read.completionDisplay, CompletionDisplay::entry);
    EXPECT_EQ(read.todoMinutes, 30);
    EXPECT_EQ(read.restMinutes, 10);
    EXPECT_TRUE(read.playPomodoroSound);
    EXPECT_EQ(read.music, ReminderMusic::soft);

    const Preferences defaults;
    EXPECT_EQ(read.systemMetrics, defaults.systemMetrics);
    EXPECT_EQ(read.systemRefreshInterval, SystemRefreshInterval::twoSeconds);
    EXPECT_TRUE(read.localMusic.empty());
    EXPECT_FALSE(read.selectedLocalMusicID);
    EXPECT_EQ(read.quickLaunchDisplay, QuickLaunchDisplayMode::iconWithText);
    EXPECT_FALSE(read.quickLaunchBrowserID);
    EXPECT_EQ(read.todoSound, defaults.todoSound);
    EXPECT_EQ(read.ringingMode, RingingMode::once);
    EXPECT_NO_THROW(read.validate());

    // Every key but the two unset optional strings, in the file's order.
    EXPECT_EQ(keysOf(read.toJson()),
              (std::vector<std::string>{"language", "appearance", "panelTheme", "panelTrigger", "showAppIcon", "keepInDock",
                                        "systemMetrics", "systemRefreshInterval", "moduleOrder", "hiddenModules",
                                        "showTodoTime", "subtaskExpansion", "completionDisplay", "todoMinutes",
                                        "focusMinutes", "restMinutes", "notifyPomodoro", "playPomodoroSound", "music",
                                        "ringingMode", "localMusic", "quickLaunchDisplay", "todoSound"}));
    // Reading the full form must give the same value as reading the short one, so saving a file
    // from before the optional keys changes no setting.
    EXPECT_EQ(Preferences::fromJson(read.toJson()), read);
}

// Each key gets two fresh copies of the object, one without it and one with null, so a single
// defect is tested at a time and the message names the key at fault.
TEST(Preferences, EveryRequiredKeyMustBePresentAndNotNull) {
    for (const char* key : kRequiredKeys) {
        Json missing = requiredOnly();
        missing.erase(key);
        EXPECT_THROW(Preferences::fromJson(missing), DecodingError) << "missing " << key;
        Json null = requiredOnly();
        null[key] = nullptr;
        EXPECT_THROW(Preferences::fromJson(null), DecodingError) << "null " << key;
    }
}

// Sets all eight optional keys to null together and expects the same result as leaving them out,
// the opposite of how the required keys treat null.
TEST(Preferences, OptionalKeysReadNullAsAbsent) {
    Json object = requiredOnly();
    for (const char* key : {"systemMetrics", "systemRefreshInterval", "localMusic", "selectedLocalMusicID",
                            "quickLaunchDisplay", "quickLaunchBrowserID", "todoSound", "ringingMode"}) {
        object[key] = nullptr;
    }
    EXPECT_EQ(Preferences::fromJson(object), Preferences::fromJson(requiredOnly()));
}

TEST(Preferences, UnknownNamesAndWrongTypesFailDecoding) {
    const std::vector<std::pair<const char*, Json>> cases = {
        {"language", "klingon"},          {"appearance", "sepia"},          {"panelTheme", "Simple"},
        {"panelTrigger", "doubleClick"},  {"subtaskExpansion", "some"},     {"completionDisplay", "nothing"},
        {"music", "chime"},               {"ringingMode", "twice"},         {"quickLaunchDisplay", "bigIcons"},
        {"moduleOrder", Json::array({"todo", "weather"})},                  {"hiddenModules", Json::array({"clock"})},
        {"systemRefreshInterval", 3},     {"systemRefreshInterval", "2"},   {"showAppIcon", 1},
        {"todoMinutes", "25"},            {"todoMinutes", 2.5},             {"moduleOrder", "todo"},
        {"systemMetrics", Json::parse(R"({"order":["cpu","fan"],"displayed":[]})")},
        {"todoSound", Json::parse(R"({"enabled":true,"music":"bell","localMusic":[]})")},
        {"localMusic", Json::array({Json{{"id", "x"}}})},                   {"quickLaunchBrowserID", 7},
    };
    for (const auto& [key, value] : cases) {
        Json object = requiredOnly();
        object[key] = value;
        EXPECT_THROW(Preferences::fromJson(object), DecodingError) << key << " = " << value.dump();
    }
    EXPECT_THROW(Preferences::fromJson(Json::array()), DecodingError);
}

TEST(Preferences, OlderModuleOrdersGainTheNewModulesAtTheEnd) {
    struct Case {
        std::vector<std::string> stored;
        std::vector<SM> read;
        // Whether validate accepts the list after reading; decoding itself has to succeed in all
        // the cases.
        bool valid;
    };
    const Case cases[] = {
        {{"motto", "todo", "pomodoro"}, {SM::motto, SM::todo, SM::pomodoro, SM::quickLaunch, SM::systemStatus}, true},
        {{"pomodoro", "todo", "motto", "quickLaunch"},
         {SM::pomodoro, SM::todo, SM::motto, SM::quickLaunch, SM::systemStatus}, true},
        {{"todo", "todo", "pomodoro"}, {SM::todo, SM::todo, SM::pomodoro}, false},
        {{"todo", "pomodoro"}, {SM::todo, SM::pomodoro}, false},
        {{"todo", "pomodoro", "motto", "systemStatus"}, {SM::todo, SM::pomodoro, SM::motto, SM::systemStatus}, false},
    };
    for (const Case& c : cases) {
        Json object = requiredOnly();
        object["moduleOrder"] = c.stored;
        const Preferences read = Preferences::fromJson(object);
        EXPECT_EQ(read.moduleOrder, c.read) << Json(c.stored).dump();
        if (c.valid) {
            EXPECT_NO_THROW(read.validate());
        } else {
            EXPECT_THROW(read.validate(), PreferencesFailure);
        }
    }
}

// Covers both sides of each limit: the first table must be refused, the second accepted. Minutes,
// for example, fail at 0 and 481 but pass at 1 and 480.
TEST(Preferences, EveryRuleFailsWithTheInvalidSettingsSentence) {
    using Change = std::function<void(Preferences&)>;
    const LocalReminderMusic good{kId, QStringLiteral("Rain.mp3"), QStringLiteral("mp3")};
    const std::vector<std::pair<const char*, Change>> invalid = {
        {"four modules", [](Preferences& p) { p.moduleOrder.pop_back(); }},
        {"a module twice", [](Preferences& p) { p.moduleOrder[4] = SM::todo; }},
        {"a settings page in the order", [](Preferences& p) { p.moduleOrder[0] = SM::general; }},
        {"six modules", [](Preferences& p) { p.moduleOrder.push_back(SM::about); }},
        {"menu bar page hidden", [](Preferences& p) { p.hiddenModules = {SM::menuBar}; }},
        {"five metrics", [](Preferences& p) { p.systemMetrics.order.pop_back(); }},
        {"a metric twice", [](Preferences& p) { p.systemMetrics.order[0] = SystemMetric::disk; }},
        {"todo 0", [](Preferences& p) { p.todoMinutes = 0; }},
        {"todo 481", [](Preferences& p) { p.todoMinutes = 481; }},
        {"focus 0", [](Preferences& p) { p.focusMinutes = 0; }},
        {"focus 481", [](Preferences& p) { p.focusMinutes = 481; }},
        {"rest 0", [](Preferences& p) { p.restMinutes = 0; }},
        {"rest 481", [](Preferences& p) { p.restMinutes = 481; }},
        {"todo sound selection without music", [](Preferences& p) { p.todoSound.selectedLocalMusicID = kId; }},
        {"todo sound bad entry", [good](Preferences& p) { p.todoSound.localMusic = {good, good}; }},
        {"pomodoro selection without music", [](Preferences& p) { p.selectedLocalMusicID = kId; }},
        {"pomodoro selection of another id",
         [good](Preferences& p) {
             // The selected id has the right form but matches no entry in localMusic, which
             // separates this case from a selection made with an empty list.
             p.localMusic = {good};
             p.selectedLocalMusicID = QString(64, QLatin1Char('d'));
         }},
        {"pomodoro upper-case extension",
         [good](Preferences& p) { p.localMusic = {{good.id, good.filename, QStringLiteral("Mp3")}}; }},
        {"pomodoro 13-character extension",
         [good](Preferences& p) { p.localMusic = {{good.id, good.filename, QStringLiteral("abcdefghijklm")}}; }},
        {"pomodoro upper-case id",
         [good](Preferences& p) { p.localMusic = {{good.id.toUpper().replace('C', 'A'), good.filename, good.fileExtension}}; }},
    };
    for (const auto& [name, change] : invalid) {
        Preferences preferences;
        change(preferences);
        // Caught by hand because the text matters as well as the type: whichever rule is broken,
        // the user gets the same sentence. ADD_FAILURE does not leave the loop, so the remaining
        // cases still run.
        try {
            preferences.validate();
            ADD_FAILURE() << name << " was accepted";
        } catch (const PreferencesFailure& failure) {
            EXPECT_EQ(failure.description(), QStringLiteral("设置文件无效。请检查本地设置文件后重试。")) << name;
        }
    }

    // Extremes that stay legal, such as hiding all five modules or showing no metric. A selected
    // sound passes once its id is also in the list next to it.
    const std::vector<std::pair<const char*, Change>> valid = {
        {"all five hidden", [](Preferences& p) { p.hiddenModules = {kFeatureModules.begin(), kFeatureModules.end()}; }},
        {"no metric shown", [](Preferences& p) { p.systemMetrics.displayed.clear(); }},
        {"bounds", [](Preferences& p) { p.todoMinutes = 1; p.focusMinutes = 480; p.restMinutes = 1; }},
        {"selected imported sounds",
         [good](Preferences& p) {
             p.localMusic = {good};
             p.selectedLocalMusicID = good.id;
             p.todoSound.localMusic = {good};
             p.todoSound.selectedLocalMusicID = good.id;
         }},
        {"any browser text", [](Preferences& p) { p.quickLaunchBrowserID = QString(); }},
    };
    for (const auto& [name, change] : valid) {
        Preferences preferences;
        change(preferences);
        EXPECT_NO_THROW(preferences.validate()) << name;
    }
}

TEST(Preferences, FullRecordRoundTripsAndDropsUnknownKeys) {
    Preferences p;
    p.quickLaunchBrowserID = QStringLiteral("firefox.desktop");
    // The non-ASCII file name makes the round trip cover text conversion too.
    p.localMusic = {{kId, QStringLiteral("钟声.mp3"), QStringLiteral("mp3")}};
    p.selectedLocalMusicID = kId;
    p.ringingMode = RingingMode::continuous;
    p.hiddenModules = {SM::quickLaunch, SM::todo};
    p.systemMetrics.move(SystemMetric::network, SystemMetric::cpu, true);
    p.systemRefreshInterval = SystemRefreshInterval::fiveSeconds;
    p.quickLaunchDisplay = QuickLaunchDisplayMode::cornerLabel;
    p.todoSound.music = ReminderMusic::clear;
    Json object = p.toJson();
    EXPECT_EQ(object["selectedLocalMusicID"], json::utf8(kId));
    EXPECT_EQ(object["quickLaunchBrowserID"], "firefox.desktop");
    // An unknown key must neither fail the read nor survive it: the value equals the original, and
    // the next write leaves the key out.
    object["futureSetting"] = 42;
    const Preferences read = Preferences::fromJson(object);
    EXPECT_EQ(read, p);
    EXPECT_FALSE(read.toJson().contains("futureSetting"));
}

// The pomodoro sound is spread over separate fields of Preferences, while the to-do sound is one
// SoundConfiguration member. The setter splits a configuration into those fields and
// pomodoroSound() joins them again, so comparing the result with the input also covers the parts
// not checked singly.
TEST(Preferences, PomodoroSoundFieldsMapToOneConfiguration) {
    Preferences p;
    const SoundConfiguration sound{true, ReminderMusic::soft, {{kId, "a.mp3", "mp3"}}, kId, RingingMode::continuous};
    p.setPomodoroSound(sound);
    EXPECT_TRUE(p.playPomodoroSound);
    EXPECT_EQ(p.music, ReminderMusic::soft);
    EXPECT_EQ(p.selectedLocalMusicID, kId);
    EXPECT_EQ(p.pomodoroSound(), sound);
    EXPECT_EQ(p.todoSound, SoundConfiguration()) << "the to-do sound is a separate configuration";
}
