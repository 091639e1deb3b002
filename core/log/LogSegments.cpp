/*
 * Finds the log's segments in a folder and deletes those that are too old or take too much space.
 * `list` filters directory entries by name and file type and sorts them oldest first; `prune`
 * relies on that order, dropping expired segments and then walking the rest from the oldest until
 * the total fits. The name filter ignores the run, so segments of earlier runs are listed and
 * pruned too.
 */
#include "core/log/LogSegments.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillon::logSegments {

bool isSegmentName(const QString& name) {
    return name.startsWith(QLatin1String("events-")) && name.endsWith(QLatin1String(".jsonl"));
}

std::optional<std::vector<SegmentFile>> list(const QString& folder, Error* error) {
    const QByteArray native = QFile::encodeName(folder);
    DIR* directory = ::opendir(native.constData());
    if (!directory) {
        if (errno == ENOENT) return std::vector<SegmentFile>{};
        if (error) *error = Error::posix(errno);
        return std::nullopt;
    }
    std::vector<SegmentFile> segments;
    errno = 0;
    while (dirent* item = ::readdir(directory)) {
        const QString name = QFile::decodeName(item->d_name);
        if (!isSegmentName(name)) continue;
        struct stat info{};
        // A link itself is examined, not its target, so the regular-file test below turns symbolic
        // links away.
        if (::fstatat(::dirfd(directory), item->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT) continue;  // removed while listing
            if (error) *error = Error::posix(errno);
            ::closedir(directory);
            return std::nullopt;
        }
        if (!S_ISREG(info.st_mode)) continue;
        const double unix = static_cast<double>(info.st_mtim.tv_sec) + static_cast<double>(info.st_mtim.tv_nsec) / 1e9;
        segments.push_back({name, Date::fromUnix(unix), static_cast<qint64>(info.st_size)});
        errno = 0;
    }
    const int readError = errno;
    ::closedir(directory);
    if (readError != 0) {
        if (error) *error = Error::posix(readError);
        return std::nullopt;
    }
    std::sort(segments.begin(), segments.end(), [](const SegmentFile& a, const SegmentFile& b) {
        // An unknown time gets a value far below any real date and so sorts first.
        const double ta = a.modified ? a.modified->seconds : -1e300;
        const double tb = b.modified ? b.modified->seconds : -1e300;
        if (ta != tb) return ta < tb;
        return a.name < b.name;
    });
    return segments;
}

namespace {

std::optional<Error> remove(const QString& folder, const SegmentFile& segment) {
    const QByteArray path = QFile::encodeName(folder + QLatin1Char('/') + segment.name);
    // A segment that is already gone counts as removed, so pruning goes on.
    if (::unlink(path.constData()) != 0 && errno != ENOENT) return Error::posix(errno);
    return std::nullopt;
}

}  // namespace

std::optional<Error> prune(const QString& folder, Date now, const Limits& limits) {
    Error error;
    auto segments = list(folder, &error);
    if (!segments) return error;

    std::vector<SegmentFile> kept;
    for (const SegmentFile& segment : *segments) {
        // The comparison is strict: with a retention of 604800 seconds, a segment exactly that old
        // is kept. One without a readable time is removed.
        const bool expired = !segment.modified || now.secondsSince(*segment.modified) > limits.retentionSeconds;
        if (expired) {
            if (auto failure = remove(folder, segment)) return failure;
        } else {
            kept.push_back(segment);
        }
    }

    qint64 total = 0;
    for (const SegmentFile& segment : kept) total += segment.size;
    // With a maximum of 100 and sizes 40, 40 and 50, the total of 130 drops to 90 once the oldest
    // is gone, and the loop stops there.
    for (const SegmentFile& segment : kept) {
        if (total <= limits.maximumBytes) break;
        if (auto failure = remove(folder, segment)) return failure;
        total -= segment.size;
    }
    return std::nullopt;
}

}  // namespace quillon::logSegments
