#pragma once
// The file "shortcuts.json" in the data folder: one compact JSON object holding
// the shortcut document. Readers accept any key order, ignore unknown keys and
// treat null like an absent optional; the document is taken whole or not at all.
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <optional>

#include "quick-launch/model/QuickLaunchSnapshot.h"

namespace quillon::shortcutsFile {

inline const QString kFileName = QStringLiteral("shortcuts.json");

// The most a file is read to, past which it reads as damaged: besides its two lists the
// document is three values in some forty bytes of names; the budget leaves ample room
// for members a later version may add. Each shortcut is at most seven values; its texts
// (an address, a bookmark) have no length of their own but the file's.
inline constexpr std::size_t kMostValuesRead = 1024;
inline constexpr std::size_t kMostTextBytesRead = 65536;
inline constexpr std::size_t kMostValuesReadPerItem = 64;

// "shortcuts.json" in the folder of the to-do database.
QString defaultPath();

QByteArray encode(const QuickLaunchSnapshot& snapshot);
// Throws DecodingError for bad JSON, a missing key, a wrong type, an unknown kind, an id
// that is not a UUID, a url that is not a URL or a bookmark that is not base64; then
// QuickLaunchFailure(invalidData) when the document fails validation.
QuickLaunchSnapshot decode(const QByteArray& bytes);

// Nothing when no file exists; throws PlatformFailure for any other read error, and the
// errors of `decode`.
std::optional<QuickLaunchSnapshot> read(const QString& path);

}  // namespace quillon::shortcutsFile
