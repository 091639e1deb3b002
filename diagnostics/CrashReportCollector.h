#pragma once
// Picks this app's crash reports of the last seven days for a diagnostics
// archive: newest first, at most three, each at most 2 MiB and 5 MiB in all.
// Folders or reports that cannot be read never fail the export; they add issue
// codes instead. Reports are returned byte for byte; only the first line is parsed.
#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

#include "diagnostics/DiagnosticExportSources.h"
#include "platform/foundation/Date.h"

namespace quillon {

struct CrashReportLimits {
    static constexpr int maximumCount = 3;
    static constexpr qint64 maximumReportBytes = 2097152;  // 2 MiB
    static constexpr qint64 maximumTotalBytes = 5242880;   // 5 MiB
    static constexpr double maximumAge = 604800.0;         // 7 days, in seconds
};

namespace crash_issue {
inline const QString directoryUnavailable = QStringLiteral("crash_directory_unavailable");
inline const QString readFailed = QStringLiteral("crash_report_read_failed");
}  // namespace crash_issue

// A folder's entry names, or the errno that stopped the listing (at the start or part-way).
struct FolderListing {
    std::vector<QString> names;
    int error = 0;
};

// Every entry of `folder`, hidden ones included, in listing order.
FolderListing listFolder(const QString& folder);

// Where tests step in: how a folder is listed, and a moment between picking the
// candidates and reading them (as another process might change them then).
struct CrashReportCollectorSeams {
    std::function<FolderListing(const QString& folder)> list = listFolder;
    std::function<void()> beforeReading;
};

// The matching reports' contents, newest first; issue codes are appended to `issues`
// in the order they arise. Never throws.
std::vector<QByteArray> collectCrashReports(const DiagnosticExportSources& sources, std::vector<QString>& issues,
                                            Date now, const CrashReportCollectorSeams& seams = {});

}  // namespace quillon
