#pragma once
// Picks this app's crash reports of the last seven days for a diagnostics
// archive: newest first, at most three, each at most 2 MiB and 5 MiB in all.
// Folders or reports that cannot be read never fail the export; they add issue
// codes instead. Reports are returned byte for byte; only the first line is parsed.
#include <QByteArray>
#include <QString>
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

// The matching reports' contents, newest first; issue codes are appended to `issues`
// in the order they arise. Never throws.
std::vector<QByteArray> collectCrashReports(const DiagnosticExportSources& sources, std::vector<QString>& issues,
                                            Date now);

}  // namespace quillon
