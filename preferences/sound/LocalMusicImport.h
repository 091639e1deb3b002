#pragma once
// Turns an audio file chosen anywhere on the disk into a private,
// content-addressed copy in a module's sound folder: copy it to a temporary
// name beside its final place, prove that it plays, name it by the SHA-256 of
// its bytes and move it into place unless an identical copy is already there.
// The temporary copy never outlives the import and the source is never
// changed. The import touches no settings: adding the returned record to a
// module's sounds is the caller's business.
#include <QObject>
#include <QString>
#include <exception>
#include <functional>
#include <optional>

#include "core/log/DiagnosticLog.h"
#include "preferences/sound/LocalReminderMusic.h"

namespace quillon {

// Whether the file at a path holds audio this system can play.
using PlayabilityCheck = std::function<bool(const QString& path)>;

// The outcome of a background import, handed back on the main thread.
struct LocalMusicImportResult {
    std::optional<LocalReminderMusic> music;
    std::exception_ptr failure;  // set when `music` is not

    // The sentence to show for the failure; empty on success.
    QString errorText() const;
};

namespace localMusicImport {

// The largest file the import takes: 100 MiB holds about ten minutes of CD-quality
// WAV or hours of MP3, far more than an alert sound needs. A larger file is refused
// as unsupported before anything is copied.
inline constexpr qint64 kLargestImport = 100LL * 1024 * 1024;
// The room the data folder's file system must still have after the copy; with less,
// the import fails with the file system's "no space" error before it copies.
inline constexpr qint64 kFreeSpaceReserve = 16LL * 1024 * 1024;

// The system's own check: the audio decoder reads the file and finds a positive length.
bool playableBySystemAudio(const QString& path);

// Imports `source` into `directory` (created when missing) and returns its record.
// Blocks while it copies, checks and hashes; callable from any thread. Throws
// LocalMusicFailure (not a regular file, larger than kLargestImport, not playable, no
// valid record) or the file system's PlatformFailure (ENOSPC when the copy would leave
// less than kFreeSpaceReserve free). Records "music" "import.started" and then
// "import.succeeded" or "import.failed" under one operation identifier.
LocalReminderMusic importFile(const QString& source, const QString& directory, DiagnosticLog& diagnostics,
                              const PlayabilityCheck& isPlayable = playableBySystemAudio);

// Runs importFile on a worker thread and calls `done` with the outcome on the thread
// of `context`; nothing is called when `context` is destroyed first. `diagnostics`
// must outlive the import.
void importFileInBackground(const QString& source, const QString& directory, DiagnosticLog& diagnostics,
                            QObject* context, std::function<void(const LocalMusicImportResult&)> done,
                            PlayabilityCheck isPlayable = playableBySystemAudio);

}  // namespace localMusicImport
}  // namespace quillon
