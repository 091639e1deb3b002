/*
 * Checks a module's sound settings and converts them to and from JSON. The list helpers and the
 * library check take plain values rather than a whole configuration, so settings kept as separate
 * fields can use them too. Parsing does not call isValid(), so a caller that relies on the library
 * rules has to test the result itself.
 */
#include "preferences/sound/SoundConfiguration.h"

#include <set>

#include "preferences/CaseCoding.h"

namespace quillon {

bool SoundConfiguration::isValidLibrary(const std::vector<LocalReminderMusic>& localMusic,
                                        const std::optional<QString>& selectedLocalMusicID) {
    std::set<QString> ids;
    for (const LocalReminderMusic& music : localMusic) {
        if (!music.isValid()) return false;
        ids.insert(music.id);
    }
    // The set keeps one copy of a repeated identifier, so two entries sharing an ID leave one
    // element against a list of two and the library is rejected.
    if (ids.size() != localMusic.size()) return false;
    // No selection is valid even with an empty list; a selection has to match one of the imported
    // identifiers.
    return !selectedLocalMusicID || ids.count(*selectedLocalMusicID) == 1;
}

bool SoundConfiguration::isValid() const { return isValidLibrary(localMusic, selectedLocalMusicID); }

Json localMusicToJson(const std::vector<LocalReminderMusic>& localMusic) {
    Json array = Json::array();
    for (const LocalReminderMusic& music : localMusic) array.push_back(music.toJson());
    return array;
}

std::vector<LocalReminderMusic> localMusicFromJson(const Json& value, const char* what) {
    std::vector<LocalReminderMusic> localMusic;
    for (const Json& entry : caseCoding::array(value, what)) localMusic.push_back(LocalReminderMusic::fromJson(entry));
    return localMusic;
}

Json SoundConfiguration::toJson() const {
    Json object = Json::object();
    object["enabled"] = enabled;
    object["music"] = json::utf8(caseName(music));
    object["localMusic"] = localMusicToJson(localMusic);
    if (selectedLocalMusicID) object["selectedLocalMusicID"] = json::utf8(*selectedLocalMusicID);
    object["ringingMode"] = json::utf8(caseName(ringingMode));
    return object;
}

SoundConfiguration SoundConfiguration::fromJson(const Json& object) {
    SoundConfiguration configuration;
    configuration.enabled = json::boolAt(object, "enabled");
    configuration.music = caseCoding::decode(json::require(object, "music"), "music", &reminderMusicNamed);
    configuration.localMusic = localMusicFromJson(json::require(object, "localMusic"), "localMusic");
    // An absent selection stays nullopt, which means the built-in sound plays.
    if (const Json* selected = json::optional(object, "selectedLocalMusicID")) {
        configuration.selectedLocalMusicID = json::toString(*selected, "selectedLocalMusicID");
    }
    configuration.ringingMode = caseCoding::decode(json::require(object, "ringingMode"), "ringingMode", &ringingModeNamed);
    return configuration;
}

}  // namespace quillon
