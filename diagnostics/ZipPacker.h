#pragma once
// Packs one folder into a standard zip that holds the folder itself as its top
// entry: names in UTF-8, folders 0700 and files 0600, files deflated, entries
// in sorted order. Only contents and modes go in; no extended attributes.
#include <QString>

namespace quillon {

// Writes the zip of `folder` (its name as the top entry) to `zipPath`, which must not
// exist yet. Throws PlatformFailure when the zip cannot be started and
// DiagnosticExportFailure(archiveFailed) when it cannot be finished.
void packFolder(const QString& folder, const QString& zipPath);

}  // namespace quillon
