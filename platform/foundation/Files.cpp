#include "platform/foundation/Files.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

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

namespace {

// Closes a descriptor however the function ends; `release()` hands it back to be closed by the caller.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// The file a symbolic link at `path` finally names (the link stays a link), else `path`.
QString followLinks(const QString& path) {
    QFileInfo file(path);
    for (int depth = 0; depth < 128 && file.isSymLink(); ++depth) file.setFile(file.symLinkTarget());
    return file.isSymLink() ? path : file.filePath();
}

std::optional<QByteArray> failRead(Error* error, int code, const QString& description = {}) {
    if (error) *error = Error::posix(code, description);
    return std::nullopt;
}

}  // namespace

std::optional<Error> writeAll(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(left));
        if (n < 0) {
            if (errno == EINTR) continue;
            return Error::posix(errno);
        }
        if (n == 0) return Error::posix(EIO);
        data += n;
        left -= n;
    }
    return std::nullopt;
}

std::optional<Error> writeAtomically(const QString& path, const QByteArray& bytes, PermissionFailure onPermissionFailure) {
    const QString target = followLinks(path);
    const QFileInfo info(target);
    if (auto error = makeFolder(info.absolutePath())) return error;
    const QByteArray folderPath = QFile::encodeName(info.absolutePath());
    const QByteArray targetPath = QFile::encodeName(info.absoluteFilePath());
    // Beside the file, so the rename stays on one file system; hidden, private (0600).
    QByteArray temporary = folderPath + "/." + QFile::encodeName(info.fileName()) + ".XXXXXX";
    Descriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (file.get() < 0) return Error::posix(errno);

    const auto fail = [&temporary](int code) {
        ::unlink(temporary.constData());
        return Error::posix(code);
    };
    if (const std::optional<Error> error = writeAll(file.get(), bytes)) return fail(error->code);
    // A file system that allocates late (ext4, XFS, network) reports a full disk here.
    if (::fsync(file.get()) != 0) return fail(errno);
    if (::close(file.release()) != 0) return fail(errno);
    if (::rename(temporary.constData(), targetPath.constData()) != 0) return fail(errno);
    // The rename itself must reach the disk, or a crash may bring the old file back.
    const Descriptor folder(::open(folderPath.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0 && ::fsync(folder.get()) != 0 && errno != EINVAL && errno != ENOTSUP) {
        return Error::posix(errno);
    }
    if (auto error = setMode(target, 0600); error && onPermissionFailure == PermissionFailure::report) return error;
    return std::nullopt;
}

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
