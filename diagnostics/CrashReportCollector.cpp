#include "diagnostics/CrashReportCollector.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

#include <algorithm>
#include <cerrno>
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
                   std::vector<Candidate>& candidates, std::vector<QString>& issues) {
    std::unique_ptr<DIR, DirectoryCloser> directory(opendir(QFile::encodeName(folder).constData()));
    if (!directory) {
        // A folder that does not exist simply holds no reports.
        if (errno != ENOENT) issues.push_back(crash_issue::directoryUnavailable);
        return;
    }
    while (dirent* entry = readdir(directory.get())) {
        const QString name = QFile::decodeName(entry->d_name);
        if (!isReportName(name, sources.processNames)) continue;
        const QString path = folder + QLatin1Char('/') + name;
        struct stat info {};
        if (lstat(QFile::encodeName(path).constData(), &info) != 0) {
            if (errno != ENOENT) issues.push_back(crash_issue::directoryUnavailable);
            return;
        }
        if (!S_ISREG(info.st_mode)) continue;  // links, folders and devices are never reports
        const Date modified = modificationDate(info);
        if (modified < oldestAllowed) continue;
        if (info.st_size > CrashReportLimits::maximumReportBytes) continue;
        candidates.push_back({path, modified, qint64(info.st_size)});
    }
}

// Up to the report limit plus one byte, so an oversized file shows itself.
std::optional<QByteArray> readReport(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return std::nullopt;
    FileCloser closer{fd};
    const qint64 limit = CrashReportLimits::maximumReportBytes + 1;
    QByteArray bytes(limit, Qt::Uninitialized);
    qint64 total = 0;
    while (total < limit) {
        const ssize_t count = ::read(fd, bytes.data() + total, size_t(limit - total));
        if (count < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (count == 0) break;
        total += count;
    }
    bytes.truncate(total);
    return bytes;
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

std::vector<QByteArray> collectCrashReports(const DiagnosticExportSources& sources, std::vector<QString>& issues,
                                            Date now) {
    const Date oldestAllowed = now.addingSeconds(-CrashReportLimits::maximumAge);
    std::vector<Candidate> candidates;
    for (const QString& folder : sources.crashDirectories) addCandidates(folder, sources, oldestAllowed, candidates, issues);
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.modified > b.modified; });

    std::vector<QByteArray> reports;
    qint64 total = 0;
    for (const Candidate& candidate : candidates) {
        if (int(reports.size()) >= CrashReportLimits::maximumCount) continue;
        if (total + candidate.size > CrashReportLimits::maximumTotalBytes) continue;
        const std::optional<QByteArray> bytes = readReport(candidate.path);
        if (!bytes) {
            issues.push_back(crash_issue::readFailed);
            continue;
        }
        if (bytes->size() > CrashReportLimits::maximumReportBytes) continue;
        if (total + bytes->size() > CrashReportLimits::maximumTotalBytes) continue;
        const std::optional<QByteArray> header = headerLine(*bytes);
        if (!header) continue;
        const std::optional<Json> parsed = json::parse(*header);
        if (!parsed) {
            issues.push_back(crash_issue::readFailed);
            continue;
        }
        if (!headerNamesThisApp(*parsed, sources)) continue;
        reports.push_back(*bytes);
        total += bytes->size();
    }
    return reports;
}

}  // namespace quillon
