#pragma once
// "preferences.json" in the data folder: the bare preferences record as one
// JSON object, replaced whole and atomically at every change and kept private
// to the user (0600).
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <optional>

#include "preferences/Preferences.h"

namespace quillon::preferencesFile {

inline const QString kFileName = QStringLiteral("preferences.json");

// The most a file is read to, past which it reads as damaged. The record the app writes
// is some sixty values in well under a kilobyte of names and texts, besides its two
// libraries of imported sounds; the budget leaves ample room for members a later
// version may add, but not for megabytes of tiny values nobody reads.
inline constexpr std::size_t kMostValuesRead = 4096;
inline constexpr std::size_t kMostTextBytesRead = 256 * 1024;
// Each imported sound: four values, an id and two parts of a file name (each at most
// 255 bytes on Linux).
inline constexpr std::size_t kMostValuesReadPerSound = 64;
inline constexpr std::size_t kMostTextBytesReadPerSound = 4096;

// <data folder>/preferences.json of this channel.
QString defaultPath();

// The record in `path`, decoded and validated; nullopt when there is no file.
// Throws PlatformFailure (the file cannot be read), DecodingError (not JSON, a
// missing key, a wrong type, an unknown name) or PreferencesFailure (a broken rule).
std::optional<Preferences> read(const QString& path);

// Validates `preferences`, then replaces the file at `path` with it atomically,
// creating the folder first. Throws PreferencesFailure or PlatformFailure; a
// failure to set the file's permissions afterwards is ignored.
void write(const QString& path, const Preferences& preferences);

QByteArray encode(const Preferences& preferences);
// Throws DecodingError.
Preferences decode(const QByteArray& bytes);

}  // namespace quillon::preferencesFile
