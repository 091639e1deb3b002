#include "platform/foundation/Files.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillon::files {

std::optional<Error> makeFolder(const QString& path, std::optional<unsigned> exactMode) {
    const QByteArray native = QFile::encodeName(path);
    // Create each missing component; mkdir honours the process umask.
    QByteArray partial;
    const QList<QByteArray> parts = native.split('/');
    for (int i = 0; i < parts.size(); ++i) {
        if (i > 0) partial += '/';
        partial += parts[i];
        if (partial.isEmpty() || partial == "/") continue;
        if (::mkdir(partial.constData(), 0777) != 0 && errno != EEXIST) return Error::posix(errno);
    }
    struct stat info{};
    if (::stat(native.constData(), &info) != 0) return Error::posix(errno);
    if (!S_ISDIR(info.st_mode)) return Error::posix(ENOTDIR);
    if (exactMode && ::chmod(native.constData(), *exactMode) != 0) return Error::posix(errno);
    return std::nullopt;
}

std::optional<Error> setMode(const QString& path, unsigned mode) {
    if (::chmod(QFile::encodeName(path).constData(), mode) != 0) return Error::posix(errno);
    return std::nullopt;
}

std::optional<Error> writeAtomically(const QString& path, const QByteArray& bytes, PermissionFailure onPermissionFailure) {
    if (auto error = makeFolder(QFileInfo(path).absolutePath())) return error;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        const int code = errno != 0 ? errno : EIO;
        return Error::posix(code, file.errorString());
    }
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return Error::posix(EIO, file.errorString());
    }
    if (!file.commit()) return Error::posix(errno != 0 ? errno : EIO, file.errorString());
    if (auto error = setMode(path, 0600); error && onPermissionFailure == PermissionFailure::report) return error;
    return std::nullopt;
}

std::optional<QByteArray> readAll(const QString& path, Error* error) {
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = Error::posix(errno);
        return std::nullopt;
    }
    QByteArray data;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (error) *error = Error::posix(errno);
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        data.append(buffer, static_cast<qsizetype>(n));
    }
    ::close(fd);
    return data;
}

bool isRegularNonLink(const QString& path) {
    struct stat info{};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0) return false;
    return S_ISREG(info.st_mode);
}

}  // namespace quillon::files
