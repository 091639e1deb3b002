/*
 * Turns sound settings into picker menu entries and turns a chosen tag back into a settings
 * change. The tag built for an entry is the string that changeFor later parses, so both sides must
 * share the same prefixes. Nothing here edits a configuration directly: changeFor and adopt return
 * functions, and the caller runs them on the configuration it wants changed. The id lookup is
 * shared by the tooltip and the remove entry, so both react alike to an id that is no longer in
 * the list.
 */
#include "ui-kit/music/MusicPickerMenu.h"

#include <algorithm>

#include "ui-kit/music/MusicPickerTexts.h"

namespace quillon {

namespace {

const QString builtInPrefix = QStringLiteral("builtin:");
const QString localPrefix = QStringLiteral("local:");

QString translated(const Translate& translate, const BilingualText& text) { return translate(text.chinese, text.english); }

}  // namespace

QString musicPickerTag::builtIn(ReminderMusic music) { return builtInPrefix + caseName(music); }

QString musicPickerTag::local(const QString& id) { return localPrefix + id; }

std::optional<LocalReminderMusic> MusicPickerMenu::selectedLocalMusic(const SoundConfiguration& configuration) {
    if (!configuration.selectedLocalMusicID) return std::nullopt;
    const auto& list = configuration.localMusic;
    const auto found = std::find_if(list.begin(), list.end(), [&](const LocalReminderMusic& music) {
        return music.id == *configuration.selectedLocalMusicID;
    });
    if (found == list.end()) return std::nullopt;
    return *found;
}

QString MusicPickerMenu::selectionTag(const SoundConfiguration& configuration) {
    if (configuration.selectedLocalMusicID) return musicPickerTag::local(*configuration.selectedLocalMusicID);
    return musicPickerTag::builtIn(configuration.music);
}

std::vector<MusicPickerEntry> MusicPickerMenu::entries(const SoundConfiguration& configuration,
                                                       const Translate& translate) {
    std::vector<MusicPickerEntry> entries;
    for (ReminderMusic music : kAllReminderMusic) {
        // Built-in sounds come first, in the order of kAllReminderMusic, and are listed whatever
        // the configuration holds.
        entries.push_back({MusicPickerEntry::Kind::item, translated(translate, musicPickerText::builtIn(music)),
                           musicPickerTag::builtIn(music)});
    }
    // The divider is added only together with imported sounds; otherwise the divider before the
    // add entry would directly follow it.
    if (!configuration.localMusic.empty()) {
        entries.push_back({MusicPickerEntry::Kind::divider, {}, {}});
        for (const LocalReminderMusic& music : configuration.localMusic) {
            entries.push_back({MusicPickerEntry::Kind::item, music.filename, musicPickerTag::local(music.id)});
        }
    }
    entries.push_back({MusicPickerEntry::Kind::divider, {}, {}});
    entries.push_back({MusicPickerEntry::Kind::item, translated(translate, musicPickerText::addEntry()), musicPickerTag::add});
    // Looks the sound up in the list instead of testing the bare id, so an id without a record
    // offers no removal.
    if (selectedLocalMusic(configuration)) {
        entries.push_back(
            {MusicPickerEntry::Kind::item, translated(translate, musicPickerText::removeEntry()), musicPickerTag::remove});
    }
    return entries;
}

QString MusicPickerMenu::tooltip(const SoundConfiguration& configuration, const Translate& translate) {
    if (const auto selected = selectedLocalMusic(configuration)) return selected->filename;
    return translated(translate, musicPickerText::builtIn(configuration.music));
}

std::optional<SoundChange> MusicPickerMenu::changeFor(const QString& tag) {
    if (tag.startsWith(builtInPrefix)) {
        // The prefix has 8 characters, so "builtin:x" leaves "x" to look up by name.
        const auto music = reminderMusicNamed(tag.mid(builtInPrefix.size()));
        if (!music) return std::nullopt;
        return SoundChange([music = *music](SoundConfiguration& configuration) {
            configuration.music = music;
            // A set imported id wins over the built-in sound in selectionTag and tooltip, so it
            // must be cleared for the new choice to show.
            configuration.selectedLocalMusicID.reset();
        });
    }
    if (tag.startsWith(localPrefix)) {
        // The store refuses an id that is not in the list.
        return SoundChange([id = tag.mid(localPrefix.size())](SoundConfiguration& configuration) {
            // The built-in choice stays untouched, which gives tooltip a name to fall back on when
            // the id has no record.
            configuration.selectedLocalMusicID = id;
        });
    }
    return std::nullopt;
}

bool MusicPickerMenu::lists(const SoundConfiguration& configuration, const QString& id) {
    return std::any_of(configuration.localMusic.begin(), configuration.localMusic.end(),
                       [&id](const LocalReminderMusic& music) { return music.id == id; });
}

SoundChange MusicPickerMenu::adopt(const LocalReminderMusic& music) {
    // The record is captured by value because the change may run after the caller's reference has
    // ended.
    return [music](SoundConfiguration& configuration) {
        // The duplicate check happens when the change runs, against the list as it is then, so
        // applying it twice adds one record.
        if (!lists(configuration, music.id)) configuration.localMusic.push_back(music);
        configuration.selectedLocalMusicID = music.id;
    };
}

}  // namespace quillon
