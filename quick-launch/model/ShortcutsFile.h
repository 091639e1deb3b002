#pragma once
// The file "shortcuts.json" in the data folder: one compact JSON object holding
// the shortcut document. Readers accept any key order, ignore unknown keys and
// treat null like an absent optional; the document is taken whole or not at all.
#include <QByteArray>
#include <QString>
#include <optional>

#include "quick-launch/model/QuickLaunchSnapshot.h"

namespace quillon::shortcutsFile {

inline const QString kFileName = QStringLiteral("shortcuts.json");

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
