/*
 * Copies the archive to a uniquely named temporary file, flushes and closes it, then renames it
 * over the destination. Failures travel as exceptions: descriptors close while the stack unwinds,
 * and placeArchive then removes the temporary file and rethrows.
 */
#include "diagnostics/DiagnosticArchivePlacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "core/errors/PlatformFailure.h"
#include "diagnostics/DiagnosticExportFailure.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/Uuid.h"

namespace quillon {
namespace {

// Closes the descriptor on every way out; a failing close after a failure changes nothing.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// A write may accept fewer bytes than asked, so the loop resumes at `written`: after 4096 of 65536
// bytes, the next call offers the remaining 61440.
void writeAll(int fd, const char* bytes, qint64 size, const QString& to) {
    qint64 written = 0;
    while (written < size) {
        const ssize_t count = ::write(fd, bytes + written, size_t(size - written));
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) throwPosix(errno, to);
        written += count;
    }
}

void copyPrivately(const QString& from, const QString& to) {
    Descriptor source{::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW)};
    if (source.fd < 0) throwPosix(errno, from);
    // O_EXCL makes the open fail if the name already exists, so no existing file is overwritten
    // here.
    Descriptor target{
        ::open(QFile::encodeName(to).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600)};
    if (target.fd < 0) throwPosix(errno, to);
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(source.fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) throwPosix(errno, from);
        if (count == 0) break;
        writeAll(target.fd, buffer, count, to);
    }
    // Flushed before the rename, so the destination name is not given to data the disk has yet to
    // accept.
    if (::fsync(target.fd) != 0) throwPosix(errno, to);
    const int fd = target.fd;
    // Disarms the destructor first: the explicit close below can report its error, and the
    // descriptor is not closed twice.
    target.fd = -1;
    if (::close(fd) != 0) throwPosix(errno, to);
}

}  // namespace

void placeArchive(const QString& zip, const QString& destination) {
    // Placed in the destination's own folder because rename cannot move a file across file
    // systems.
    const QString temporary =
        QFileInfo(destination).absolutePath() + QStringLiteral("/.quillon-export-") + uuidString(makeUuid());
    try {
        copyPrivately(zip, temporary);
        // The mode given to open is narrowed by the umask; this sets exactly 0600.
        if (::chmod(QFile::encodeName(temporary).constData(), 0600) != 0) throwPosix(errno, temporary);
        if (::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(destination).constData()) != 0)
            throw DiagnosticExportFailure(DiagnosticExportFailure::Kind::destinationFailed);
    } catch (...) {
        ::unlink(QFile::encodeName(temporary).constData());
        throw;
    }
}

}  // namespace quillon
