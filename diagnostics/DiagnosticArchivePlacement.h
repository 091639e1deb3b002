#pragma once
// Puts a finished archive in the place the user chose: a private copy beside the
// destination under a hidden name, then one rename onto it, so the destination
// is either as it was or the whole new archive, and no copy is left behind.
#include <QString>

namespace quillon {

// Throws PlatformFailure with the real errno when the archive cannot be read or the
// copy made, and DiagnosticExportFailure(destinationFailed) when the rename fails.
void placeArchive(const QString& zip, const QString& destination);

}  // namespace quillon
