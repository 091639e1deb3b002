#pragma once
// Writes one diagnostics zip to a place the user chose: the event-log segments,
// the state summaries as JSON files, the metadata of every data file, recent
// crash reports when asked for, a manifest and a bilingual read-me. Everything
// is assembled in a private staging folder, packed, copied beside the
// destination under a hidden name and renamed onto it, so the destination is
// either untouched or a complete archive. Blocking; run it off the main thread.
#include <QString>
#include <vector>

#include "diagnostics/DiagnosticExportSources.h"
#include "diagnostics/DiagnosticSummaries.h"
#include "platform/foundation/Date.h"

namespace quillon {

class DiagnosticLog;

struct DiagnosticExportResult {
    std::vector<QString> issues;  // collection issue codes, in the order they arose
    int crashReportCount = 0;
};

class DiagnosticExporter {
public:
    // `temporaryFolder` holds the private staging folders (the user's temporary folder by default).
    explicit DiagnosticExporter(QString temporaryFolder = {});

    // Builds the archive at `destination`, replacing what is there. Throws DiagnosticExportFailure,
    // or PlatformFailure for a file-system error; on failure the destination is as it was.
    // `now` dates the crash reports' seven-day window.
    DiagnosticExportResult exportTo(const QString& destination, const DiagnosticSummaries& summaries,
                                    DiagnosticLog& log, const DiagnosticExportSources& sources,
                                    bool includeCrashReports, Date now) const;

    // What the archive says about one data file: whether it exists, its size, mode and
    // modification time, never its content. A symbolic link is not followed. Never fails:
    // {"inspection": complete | skipped_nonregular | failed, "exists": true | false | unknown, ...}.
    static LogFields metadata(const QString& path);

    static constexpr const char* kTopFolder = "皮瑞菜单-Diagnostics";

private:
    QString temporaryFolder_;
};

}  // namespace quillon
