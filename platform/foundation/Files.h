#pragma once
// File helpers every store shares: whole-file atomic writes with private
// permissions, private folders, and errno-carrying errors.
#include <QByteArray>
#include <QString>
#include <optional>

#include "platform/foundation/Error.h"

namespace quillon::files {

enum class PermissionFailure { ignore, report };

// Writes `bytes` to `path` atomically (temporary file in the same folder, then rename),
// creating the folder with its parents first, then sets mode 0600.
std::optional<Error> writeAtomically(const QString& path, const QByteArray& bytes,
                                     PermissionFailure onPermissionFailure = PermissionFailure::ignore);

// Creates `path` with parents; with `exactMode`, chmods the last component to it (e.g. 0700).
std::optional<Error> makeFolder(const QString& path, std::optional<unsigned> exactMode = std::nullopt);

// Reads a whole file; the error carries the errno (ENOENT when missing).
std::optional<QByteArray> readAll(const QString& path, Error* error = nullptr);

// Sets POSIX permissions; returns the errno-based error on failure.
std::optional<Error> setMode(const QString& path, unsigned mode);

// True when `path` is a regular file and not a symbolic link.
bool isRegularNonLink(const QString& path);

}  // namespace quillon::files
