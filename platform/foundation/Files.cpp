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

namespace {

// Closes a descriptor however the read ends.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

std::optional<QByteArray> failRead(Error* error, int code, const QString& description = {}) {
    if (error) *error = Error::posix(code, description);
    return std::nullopt;
}

}  // namespace

std::optional<QByteArray> readAll(const QString& path, Error* error, qint64 limit) {
    const QByteArray native = QFile::encodeName(path);
    // O_NONBLOCK: opening a FIFO with no writer returns at once instead of waiting.
    const Descriptor fd(::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0) return failRead(error, errno);
    struct stat info{};
    if (::fstat(fd.get(), &info) != 0) return failRead(error, errno);
    if (S_ISDIR(info.st_mode)) return failRead(error, EISDIR);
    if (!S_ISREG(info.st_mode)) {
        return failRead(error, EINVAL, QStringLiteral("%1 is not a regular file.").arg(path));
    }
    const auto tooLarge = [&] {
        return failRead(error, EFBIG, QStringLiteral("%1 is larger than %2 bytes.").arg(path).arg(limit));
    };
    if (info.st_size > limit) return tooLarge();

    QByteArray data;
    data.reserve(qsizetype(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return failRead(error, errno);
        }
        if (n == 0) break;
        // The file may grow while it is read: the limit holds for what is read, too.
        if (data.size() + n > limit) return tooLarge();
        data.append(buffer, static_cast<qsizetype>(n));
    }
    return data;
}

bool isRegularNonLink(const QString& path) {
    struct stat info{};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0) return false;
    return S_ISREG(info.st_mode);
}

}  // namespace quillon::files
