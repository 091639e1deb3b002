/*
 * Takes write access away from a folder in two steps, by mode and, for root, by the immutable
 * flag, then tests the result by trying to create a file. The destructor undoes what was done.
 */
#include "tests/diagnostics/ReadOnlyFolder.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

namespace quillon::test {
namespace {

bool setImmutable(const QString& path, bool on) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        // The other flags are read first and written back, so that only the immutable bit changes.
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

// Whether a file can be made in the folder now.
bool writable(const QString& folder) {
    const QByteArray probe = QFile::encodeName(folder + QStringLiteral("/.write-probe"));
    const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(probe.constData());
    return true;
}

}  // namespace

ReadOnlyFolder::ReadOnlyFolder(QString path) : path_(std::move(path)) {
    ::chmod(QFile::encodeName(path_).constData(), 0555);
    if (::geteuid() == 0) immutable_ = setImmutable(path_, true);
    readOnly_ = !writable(path_);
}

ReadOnlyFolder::~ReadOnlyFolder() {
    // Must come first: the mode of an immutable folder cannot be changed.
    if (immutable_) setImmutable(path_, false);
    ::chmod(QFile::encodeName(path_).constData(), 0700);
}

}  // namespace quillon::test
