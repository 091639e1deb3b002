/*
 * Checks an imported sound's record and converts it to and from JSON. `fromJson` does not call
 * `isValid`, so a record just read may hold any text in its three strings until a caller checks
 * it.
 */
#include "preferences/sound/LocalReminderMusic.h"

#include <algorithm>

#include "core/environment/AppEnvironment.h"

namespace quillon {

QString LocalReminderMusic::defaultDirectory() {
    return AppEnvironment::current().dataFolder() + QStringLiteral("/Sounds");
}

bool LocalReminderMusic::isValid() const {
    const QByteArray idBytes = id.toUtf8();
    const QByteArray extensionBytes = fileExtension.toUtf8();
    // Neither "/" nor "." passes here or in the extension, so `id` + "." + `fileExtension` is a
    // single file name and cannot lead to another folder.
    const bool idValid = idBytes.size() == 64 && std::all_of(idBytes.begin(), idBytes.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
    });
    // "mp3" passes; "MP3" fails for its capitals, since only lower-case forms are stored.
    const bool extensionValid = !extensionBytes.isEmpty() && extensionBytes.size() <= 12 &&
                                std::all_of(extensionBytes.begin(), extensionBytes.end(), [](char c) {
                                    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
                                });
    return idValid && !filename.isEmpty() && extensionValid;
}

Json LocalReminderMusic::toJson() const {
    Json object = Json::object();
    object["id"] = json::utf8(id);
    object["filename"] = json::utf8(filename);
    object["fileExtension"] = json::utf8(fileExtension);
    return object;
}

LocalReminderMusic LocalReminderMusic::fromJson(const Json& object) {
    return LocalReminderMusic{json::stringAt(object, "id"), json::stringAt(object, "filename"),
                              json::stringAt(object, "fileExtension")};
}

}  // namespace quillon
