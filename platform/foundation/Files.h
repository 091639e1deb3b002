#pragma once
// File helpers every store shares: whole-file atomic writes with private
// permissions, private folders, and errno-carrying errors.
#include <QByteArray>
#include <QString>
#include <optional>

#include "platform/foundation/Error.h"

namespace quillon::files {

enum class PermissionFailure { ignore, report };

// Writes every byte of `bytes` to the open descriptor, retrying short and interrupted
// writes, so a disk that fills part-way answers with its errno (ENOSPC, EDQUOT, EIO)
// rather than leaving a silently short file.
std::optional<Error> writeAll(int fd, const QByteArray& bytes);

// Replaces the file at `path` with `bytes`, whole or not at all, creating the folder
// with its parents first: every byte goes to a hidden temporary file in the same
// folder with checked writes, is flushed to the disk (fsync), renamed over the old
// file, and the folder is flushed too; then the mode becomes 0600. On any failure (a
// full disk, a quota, an I/O error, at the write or only at the flush) the temporary
// file goes, the old file keeps every byte, and the errno comes back; only an error
// flushing the folder comes after the rename, with the new bytes already in place. A
// symbolic link at `path` stays: the file it names is replaced.
std::optional<Error> writeAtomically(const QString& path, const QByteArray& bytes,
                                     PermissionFailure onPermissionFailure = PermissionFailure::ignore);

// Creates `path` with parents; with `exactMode`, chmods the last component to it (e.g. 0700).
std::optional<Error> makeFolder(const QString& path, std::optional<unsigned> exactMode = std::nullopt);

// The most readAll() takes by default: far above any data file of ours (the
// JSON files hold a few KiB, a log segment at most 256 KiB plus one line).
inline constexpr qint64 kDefaultReadLimit = 16 * 1024 * 1024;

// Reads a whole regular file (a symbolic link to one is followed); the error
// carries the errno: ENOENT when missing, EISDIR for a folder, EINVAL when the path is
// not a regular file after opening (a FIFO, a device, a socket), EFBIG when it holds more than
// `limit` bytes. Opening never blocks, so a FIFO in the file's place cannot hang
// the caller, and a device such as /dev/zero cannot grow memory without bound.
std::optional<QByteArray> readAll(const QString& path, Error* error = nullptr, qint64 limit = kDefaultReadLimit);

// Sets POSIX permissions; returns the errno-based error on failure.
std::optional<Error> setMode(const QString& path, unsigned mode);

// True when `path` is a regular file and not a symbolic link.
bool isRegularNonLink(const QString& path);

}  // namespace quillon::files
