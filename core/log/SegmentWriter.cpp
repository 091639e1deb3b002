#include "core/log/SegmentWriter.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/foundation/Files.h"

namespace quillon {

namespace {

// Opens `path` for appending, creating it empty with mode 0600 when it does not exist.
int openForAppend(const QByteArray& path) {
    int fd = ::open(path.constData(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        if (::fchmod(fd, 0600) != 0) {
            const int code = errno;
            ::close(fd);
            errno = code;
            return -1;
        }
        return fd;
    }
    if (errno != EEXIST) return -1;
    return ::open(path.constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
}

}  // namespace

SegmentWriter::SegmentWriter(QString folder, QString run, qint64 segmentBytes, logSegments::Limits limits)
    : folder_(std::move(folder)), run_(std::move(run)), segmentBytes_(segmentBytes), limits_(limits) {}

QString SegmentWriter::segmentName(int segment) const {
    return QStringLiteral("events-%1-%2.jsonl").arg(run_).arg(segment);
}

std::optional<Error> SegmentWriter::prepareFolder() const { return files::makeFolder(folder_, 0700); }

std::optional<Error> SegmentWriter::append(const QByteArray& line, Date now) {
    if (auto error = prepareFolder()) return error;
    if (segmentSize_ + line.size() > segmentBytes_) {
        ++segment_;
        segmentSize_ = 0;
    }
    const QByteArray path = QFile::encodeName(folder_ + QLatin1Char('/') + segmentName(segment_));
    const int fd = openForAppend(path);
    if (fd < 0) return Error::posix(errno);
    struct stat before{};
    if (::fstat(fd, &before) != 0) {
        const int code = errno;
        ::close(fd);
        return Error::posix(code);
    }
    if (auto error = files::writeAll(fd, line)) {
        // A write that stopped part-way (a full disk) must not leave half a line for the
        // next record to be glued onto: cut the segment back, or leave it for a fresh one.
        if (::ftruncate(fd, before.st_size) != 0) {
            ++segment_;
            segmentSize_ = 0;
        }
        ::close(fd);
        return error;
    }
    segmentSize_ += line.size();
    auto pruneError = logSegments::prune(folder_, now, limits_);
    ::close(fd);  // a close error changes nothing: the bytes were accepted
    return pruneError;
}

}  // namespace quillon
