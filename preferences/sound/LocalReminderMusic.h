#pragma once
// A sound the user imported for an alert. Its identifier is the SHA-256 of the
// file's bytes (64 lower-case hexadecimal digits), which is also the stored
// copy's base name: `id` + "." + `fileExtension` in the module's sound folder.
#include <QString>

#include "platform/foundation/Json.h"

namespace quillon {

struct LocalReminderMusic {
    QString id;
    QString filename;       // the name the user's file had, shown in the picker
    QString fileExtension;  // lower-case, without the dot

    // The Pomodoro sounds' folder: "Sounds" in the data folder (the to-do sounds
    // live beside it in "TodoSounds"). Nothing is created.
    static QString defaultDirectory();

    // id: exactly 64 bytes of 0-9/a-f; filename: not empty; fileExtension: 1 to 12
    // bytes of a-z/0-9 (lengths in UTF-8 bytes).
    bool isValid() const;

    Json toJson() const;
    // Throws DecodingError when a key is missing or not a string.
    static LocalReminderMusic fromJson(const Json& object);

    friend bool operator==(const LocalReminderMusic&, const LocalReminderMusic&) = default;
};

}  // namespace quillon
