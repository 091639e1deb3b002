/*
 * Turns the built-in sounds and ringing modes into the names stored in JSON and back, and finds a
 * sound's MP3 in the app bundle. The reverse lookups compare against caseName(), so both
 * directions share one spelling. The file name uses it too, so changing a name affects saved
 * preferences and the resource alike.
 */
#include "preferences/sound/ReminderMusic.h"

#include <QFileInfo>

#include "platform/foundation/Bundle.h"

namespace quillon {

QString caseName(ReminderMusic value) {
    switch (value) {
    case ReminderMusic::bell: return QStringLiteral("bell");
    case ReminderMusic::clear: return QStringLiteral("clear");
    case ReminderMusic::soft: return QStringLiteral("soft");
    }
    return {};
}

QString caseName(RingingMode value) {
    return value == RingingMode::once ? QStringLiteral("once") : QStringLiteral("continuous");
}

std::optional<ReminderMusic> reminderMusicNamed(const QString& name) {
    for (ReminderMusic value : kAllReminderMusic) {
        // The match is exact and case-sensitive: "bell" is found, "Bell" gives nullopt.
        if (caseName(value) == name) return value;
    }
    return std::nullopt;
}

std::optional<RingingMode> ringingModeNamed(const QString& name) {
    for (RingingMode value : kAllRingingModes) {
        if (caseName(value) == name) return value;
    }
    return std::nullopt;
}

std::optional<QString> bundledAudioPath(ReminderMusic music) {
    const auto& bundle = Bundle::main();
    if (!bundle) return std::nullopt;
    const QString path = bundle->resourcesPath() + QStringLiteral("/Sounds/") + caseName(music) + QStringLiteral(".mp3");
    if (!QFileInfo(path).isFile()) return std::nullopt;
    return path;
}

}  // namespace quillon
