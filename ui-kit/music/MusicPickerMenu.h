#pragma once
// The alert music picker's menu as data: the entries and their string tags, the
// tag the menu shows for a module's sound settings, and the settings changes that
// choosing an entry or importing a file make. Pure functions, no widgets.
//
// Tags: "builtin:" + a built-in sound's name, "local:" + an imported sound's id,
// "add" (open the file chooser) and "remove" (remove the selected imported sound).
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "preferences/sound/SoundConfiguration.h"

namespace quillon {

// Picks the Chinese (first) or the English (second) text by the interface language.
using Translate = std::function<QString(const QString& chinese, const QString& english)>;
using SoundChange = std::function<void(SoundConfiguration&)>;

struct MusicPickerEntry {
    enum class Kind { item, divider };
    Kind kind = Kind::item;
    QString title;
    QString tag;

    friend bool operator==(const MusicPickerEntry&, const MusicPickerEntry&) = default;
};

namespace musicPickerTag {

inline const QString add = QStringLiteral("add");
inline const QString remove = QStringLiteral("remove");
QString builtIn(ReminderMusic music);
QString local(const QString& id);

}  // namespace musicPickerTag

class MusicPickerMenu {
public:
    // The imported sound the settings select, if it is in their list.
    static std::optional<LocalReminderMusic> selectedLocalMusic(const SoundConfiguration& configuration);
    // What the menu shows: the selected imported sound, else the built-in sound.
    static QString selectionTag(const SoundConfiguration& configuration);
    // The menu's entries in order.
    static std::vector<MusicPickerEntry> entries(const SoundConfiguration& configuration, const Translate& translate);
    // The menu's tooltip: the selected imported sound's file name, else the built-in sound's name.
    static QString tooltip(const SoundConfiguration& configuration, const Translate& translate);

    // The change that choosing a "builtin:" or "local:" entry asks for; none for any other
    // tag (the commands, an unknown built-in name, anything else).
    static std::optional<SoundChange> changeFor(const QString& tag);
    // The change after an import: select the entry with the record's id when the list
    // has one (it keeps its earlier name), else append the record and select it.
    static SoundChange adopt(const LocalReminderMusic& music);
    static bool lists(const SoundConfiguration& configuration, const QString& id);
};

}  // namespace quillon
