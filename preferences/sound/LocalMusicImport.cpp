/*
 * Copies a chosen audio file into a sound folder under a name built from its content hash.
 * `copyImportedFile` does the work, `importFile` adds the log records around it, and
 * `importFileInBackground` runs that on a worker and brings the outcome back to the context's
 * thread. Playability and hash are both taken from the temporary copy, so a source that changes
 * meanwhile cannot make the name disagree with the stored bytes. Failures travel as exceptions,
 * and the two guard classes clean up as the stack unwinds.
 */
#include "preferences/sound/LocalMusicImport.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

#include "core/errors/PlatformFailure.h"
#include "platform/audio/AudioProbe.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Uuid.h"
#include "preferences/FailureDescription.h"
#include "preferences/sound/LocalMusicFailure.h"

namespace quillon {

QString LocalMusicImportResult::errorText() const { return failure ? failureDescription(failure) : QString(); }

namespace localMusicImport {

namespace {

constexpr qsizetype kHashChunk = 1048576;  // 1 MiB: memory stays bounded whatever the file size

[[noreturn]] void throwErrno(int code) { throw PlatformFailure(Error::posix(code)); }

// Refuses to copy when the data folder's file system would keep less than the
// reserve afterwards, so an import never takes the room a to-do save needs.
void checkRoomFor(const QString& directory, qint64 bytes) {
    struct statvfs room{};
    if (::statvfs(QFile::encodeName(directory).constData(), &room) != 0) throwErrno(errno);
    // `f_bavail` counts the blocks open to unprivileged processes, in units of `f_frsize`.
    const unsigned long long available = static_cast<unsigned long long>(room.f_bavail) * room.f_frsize;
    // A 10 MiB file therefore needs 26 MiB available: its own size plus the 16 MiB reserve.
    if (available < static_cast<unsigned long long>(bytes + kFreeSpaceReserve)) throwErrno(ENOSPC);
}

QByteArray native(const QString& path) { return QFile::encodeName(path); }

// Removes the temporary copy however the import ends; a failed removal is ignored.
class TemporaryFile {
public:
    explicit TemporaryFile(QString path) : path_(std::move(path)) {}
    // Also runs after a successful import, where the rename has already taken the name away and
    // the unlink simply finds nothing.
    ~TemporaryFile() { ::unlink(native(path_).constData()); }
    // A copied guard would unlink the same path twice, the first time while the other guard still
    // needs the file.
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    const QString& path() const { return path_; }

private:
    QString path_;
};

// A read-only descriptor, closed however the import ends.
class ReadHandle {
public:
    explicit ReadHandle(const QString& path) : fd_(::open(native(path).constData(), O_RDONLY | O_CLOEXEC)) {
        // Throwing from the constructor means the destructor never runs, so `close` is not called
        // with a negative descriptor.
        if (fd_ < 0) throwErrno(errno);
    }
    ~ReadHandle() { ::close(fd_); }
    ReadHandle(const ReadHandle&) = delete;
    ReadHandle& operator=(const ReadHandle&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

void copyFile(const QString& from, const QString& to) {
    std::error_code error;
    // Without copy options an existing target is an error, not overwritten. The `error_code`
    // overload keeps the failure as an errno value that `throwErrno` can pass on.
    std::filesystem::copy_file(std::filesystem::path(native(from).toStdString()),
                               std::filesystem::path(native(to).toStdString()), error);
    if (error) throwErrno(error.value());
}

// 64 lower-case hexadecimal digits of the file's SHA-256, read in 1 MiB chunks.
QString sha256Hex(const QString& path) {
    const ReadHandle file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    std::vector<char> chunk(kHashChunk);
    for (;;) {
        const ssize_t count = ::read(file.fd(), chunk.data(), chunk.size());
        if (count < 0) {
            // A signal arrived before any data was read; nothing is lost by trying again.
            if (errno == EINTR) continue;
            throwErrno(errno);
        }
        if (count == 0) break;
        // A read may return less than a full chunk, so only the first `count` bytes are hashed;
        // the rest of the buffer may be left over from the previous round.
        hash.addData(QByteArrayView(chunk.data(), count));
    }
    return QString::fromLatin1(hash.result().toHex());
}

// The lower-cased extension of the chosen file's name, or "audio" when it has none.
QString storedExtension(const QString& fileName) {
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // A leading dot marks a hidden file, not an extension.
    const QString extension = dot > 0 ? fileName.mid(dot + 1).toLower() : QString();
    return extension.isEmpty() ? QStringLiteral("audio") : extension;
}

bool exists(const QString& path) {
    struct stat info{};
    return ::lstat(native(path).constData(), &info) == 0;
}

LocalReminderMusic copyImportedFile(const QString& source, const QString& directory, const PlayabilityCheck& isPlayable) {
    struct stat info{};
    // `stat` follows symbolic links, so a link to a regular file is accepted. Folders, pipes and
    // devices are refused below, and a file of exactly `kLargestImport` bytes still passes.
    if (::stat(native(source).constData(), &info) != 0) throwErrno(errno);
    if (!S_ISREG(info.st_mode) || info.st_size > kLargestImport) throw LocalMusicFailure::unsupported();

    if (auto error = files::makeFolder(directory)) throw PlatformFailure(*error);
    checkRoomFor(directory, info.st_size);

    // Placed in the destination folder so that the later rename stays within one file system;
    // `rename` cannot move a file across two. The guard is declared before the copy, so a partial
    // copy is removed too.
    const TemporaryFile temporary(directory + QLatin1Char('/') + uuidString(makeUuid()));
    copyFile(source, temporary.path());
    if (!isPlayable(temporary.path())) throw LocalMusicFailure::unsupported();

    const QString fileName = QFileInfo(source).fileName();
    const LocalReminderMusic music{sha256Hex(temporary.path()), fileName, storedExtension(fileName)};
    // The extension comes from the user's file name and may not fit the record's rules:
    // "song.mp3-old" fails because of the hyphen.
    if (!music.isValid()) throw LocalMusicFailure::unsupported();

    // An identical copy already in place stays untouched.
    const QString destination = directory + QLatin1Char('/') + music.id + QLatin1Char('.') + music.fileExtension;
    // The name includes the extension, so the same bytes imported as "a.aif" and "a.aiff" are kept
    // as two files. When the name is taken, the temporary copy is dropped by its guard.
    if (!exists(destination)) {
        if (::rename(native(temporary.path()).constData(), native(destination).constData()) != 0) throwErrno(errno);
        files::setMode(destination, 0600);  // a failure here is ignored
    }
    return music;
}

// Keeps arbitrary text from the user's file name out of the log: "ogg" or "audio" is recorded as
// "other".
QString formatField(const QString& extension) {
    static const QStringList known{QStringLiteral("mp3"), QStringLiteral("m4a"), QStringLiteral("wav"),
                                   QStringLiteral("aiff"), QStringLiteral("aif")};
    return known.contains(extension) ? extension : QStringLiteral("other");
}

}  // namespace

bool playableBySystemAudio(const QString& path) { return isPlayableAudioFile(path); }

LocalReminderMusic importFile(const QString& source, const QString& directory, DiagnosticLog& diagnostics,
                              const PlayabilityCheck& isPlayable) {
    const QString operation = uuidString(makeUuid());
    const QString module = QStringLiteral("music");
    diagnostics.record(module, QStringLiteral("import.started"), logLevel::info, {{QStringLiteral("operation"), operation}});
    try {
        const LocalReminderMusic music = copyImportedFile(source, directory, isPlayable);
        diagnostics.record(module, QStringLiteral("import.succeeded"), logLevel::info,
                           {{QStringLiteral("operation"), operation}, {QStringLiteral("format"), formatField(music.fileExtension)}});
        return music;
    } catch (...) {
        diagnostics.record(module, QStringLiteral("import.failed"), logLevel::error,
                           {{QStringLiteral("operation"), operation},
                            {QStringLiteral("error"), failureCode(std::current_exception())}});
        // Rethrows the same exception, so callers see the original failure after it has been
        // logged.
        throw;
    }
}

void importFileInBackground(const QString& source, const QString& directory, DiagnosticLog& diagnostics,
                            QObject* context, std::function<void(const LocalMusicImportResult&)> done,
                            PlayabilityCheck isPlayable) {
    // Owned by the context: when it goes, the result is dropped.
    auto* watcher = new QFutureWatcher<LocalMusicImportResult>(context);
    // Connected before `setFuture`, so an import that ends at once cannot finish unnoticed.
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, done = std::move(done)] {
        const LocalMusicImportResult result = watcher->result();
        // Deletion waits for the event loop, so the watcher outlives this handler, which is
        // running on its signal.
        watcher->deleteLater();
        done(result);
    });
    // The paths are captured by value because the caller's strings may be gone when the worker
    // starts.
    watcher->setFuture(QtConcurrent::run([source, directory, &diagnostics, isPlayable = std::move(isPlayable)] {
        LocalMusicImportResult result;
        try {
            result.music = importFile(source, directory, diagnostics, isPlayable);
        } catch (...) {
            // Stored as a value so that `watcher->result()` returns normally and the handler gets
            // failures and successes the same way.
            result.failure = std::current_exception();
        }
        return result;
    }));
}

}  // namespace localMusicImport
}  // namespace quillon
