#include "diagnostics/CrashReportCollector.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>

#include "platform/foundation/Json.h"

namespace quillon {
namespace {

struct Candidate {
    QString path;
    Date modified;
    qint64 size = 0;
};

struct DirectoryCloser {
    void operator()(DIR* directory) const { closedir(directory); }
};

// Closes the descriptor whatever happens; a failing close changes nothing.
struct FileCloser {
    int fd;
    ~FileCloser() {
        if (fd >= 0) ::close(fd);
    }
};

bool isReportName(const QString& name, const std::set<QString>& processNames) {
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || name.mid(dot + 1) != QLatin1String("ips")) return false;
    return std::any_of(processNames.begin(), processNames.end(), [&](const QString& process) {
        return name.startsWith(process + QLatin1Char('-'));
    });
}

Date modificationDate(const struct stat& info) {
    return Date::fromUnix(double(info.st_mtim.tv_sec) + double(info.st_mtim.tv_nsec) / 1e9);
}

// Adds the folder's candidates in listing order.
void addCandidates(const QString& folder, const DiagnosticExportSources& sources, Date oldestAllowed,
                   const CrashReportCollectorSeams& seams, std::vector<Candidate>& candidates,
                   std::vector<QString>& issues) {
    const FolderListing listing = seams.list(folder);
    if (listing.error != 0) {
        // A folder that does not exist simply holds no reports; any other failure, also one
        // part-way through, leaves the folder unread.
        if (listing.error != ENOENT) issues.push_back(crash_issue::directoryUnavailable);
        return;
    }
    for (const QString& name : listing.names) {
        if (!isReportName(name, sources.processNames)) continue;
        const QString path = folder + QLatin1Char('/') + name;
        struct stat info {};
        if (lstat(QFile::encodeName(path).constData(), &info) != 0) {
            // Removed since the listing: that entry is gone, the rest of the folder is not.
            if (errno == ENOENT) continue;
            issues.push_back(crash_issue::directoryUnavailable);
            return;
        }
        if (!S_ISREG(info.st_mode)) continue;  // links, folders and devices are never reports
        const Date modified = modificationDate(info);
        if (modified < oldestAllowed) continue;
        if (info.st_size > CrashReportLimits::maximumReportBytes) continue;
        candidates.push_back({path, modified, qint64(info.st_size)});
    }
}

enum class ReadOutcome { read, skipped, failed };

// Up to the report limit plus one byte, so an oversized file shows itself. The file is
// opened without waiting (a pipe put in its place must not block the export) and read
// only when what was opened is a regular file.
ReadOutcome readReport(const QString& path, QByteArray& bytes) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return errno == ENOENT ? ReadOutcome::skipped : ReadOutcome::failed;
    FileCloser closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) return ReadOutcome::failed;
    if (!S_ISREG(info.st_mode)) return ReadOutcome::skipped;
    const qint64 limit = CrashReportLimits::maximumReportBytes + 1;
    bytes = QByteArray(limit, Qt::Uninitialized);
    qint64 total = 0;
    while (total < limit) {
        const ssize_t count = ::read(fd, bytes.data() + total, size_t(limit - total));
        if (count < 0) {
            if (errno == EINTR) continue;
            return ReadOutcome::failed;
        }
        if (count == 0) break;
        total += count;
    }
    bytes.truncate(total);
    return ReadOutcome::read;
}

// The first line that is not empty: the bytes are split once at the first line feed.
std::optional<QByteArray> headerLine(const QByteArray& bytes) {
    const qsizetype feed = bytes.indexOf('\n');
    if (feed < 0) return bytes.isEmpty() ? std::nullopt : std::optional<QByteArray>(bytes);
    const QByteArray first = bytes.left(feed);
    if (!first.isEmpty()) return first;
    const QByteArray rest = bytes.mid(feed + 1);
    return rest.isEmpty() ? std::nullopt : std::optional<QByteArray>(rest);
}

bool headerNamesThisApp(const Json& header, const DiagnosticExportSources& sources) {
    if (!header.is_object()) return false;
    const auto app = header.find("app_name");
    const auto bundle = header.find("bundleID");
    if (app == header.end() || !app->is_string() || bundle == header.end() || !bundle->is_string()) return false;
    return sources.processNames.count(json::text(app->get<std::string>())) > 0 &&
           json::text(bundle->get<std::string>()) == sources.bundleID;
}

}  // namespace

FolderListing listFolder(const QString& folder) {
    FolderListing listing;
    std::unique_ptr<DIR, DirectoryCloser> directory(opendir(QFile::encodeName(folder).constData()));
    if (!directory) {
        listing.error = errno;
        return listing;
    }
    for (;;) {
        errno = 0;
        const dirent* entry = readdir(directory.get());
        if (!entry) break;
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
        listing.names.push_back(QFile::decodeName(name));
    }
    // readdir gives null at the end and on a failure; only a failure sets errno.
    if (errno != 0) listing = {{}, errno};
    return listing;
}

std::vector<QByteArray> collectCrashReports(const DiagnosticExportSources& sources, std::vector<QString>& issues,
                                            Date now, const CrashReportCollectorSeams& seams) {
    const Date oldestAllowed = now.addingSeconds(-CrashReportLimits::maximumAge);
    std::vector<Candidate> candidates;
    for (const QString& folder : sources.crashDirectories)
        addCandidates(folder, sources, oldestAllowed, seams, candidates, issues);
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.modified > b.modified; });

    if (seams.beforeReading) seams.beforeReading();

    std::vector<QByteArray> reports;
    qint64 total = 0;
    for (const Candidate& candidate : candidates) {
        if (int(reports.size()) >= CrashReportLimits::maximumCount) continue;
        if (total + candidate.size > CrashReportLimits::maximumTotalBytes) continue;
        QByteArray bytes;
        const ReadOutcome outcome = readReport(candidate.path, bytes);
        if (outcome == ReadOutcome::failed) issues.push_back(crash_issue::readFailed);
        if (outcome != ReadOutcome::read) continue;
        if (bytes.size() > CrashReportLimits::maximumReportBytes) continue;
        if (total + bytes.size() > CrashReportLimits::maximumTotalBytes) continue;
        const std::optional<QByteArray> header = headerLine(bytes);
        if (!header) continue;
        const std::optional<Json> parsed = json::parse(*header);
        if (!parsed) {
            issues.push_back(crash_issue::readFailed);
            continue;
        }
        if (!headerNamesThisApp(*parsed, sources)) continue;
        reports.push_back(bytes);
        total += bytes.size();
    }
    return reports;
}

}  // namespace quillon
