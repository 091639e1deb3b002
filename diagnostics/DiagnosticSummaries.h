#pragma once
// The state summaries an export writes beside the logs: the environment, the
// allowlisted settings, one field map per module and one status map per data
// file, all text. They are taken on the main thread before the export starts
// and never hold user content (titles, motto texts, file names or paths).
#include <QString>
#include <map>

#include "core/log/LogRecord.h"

namespace quillon {

struct DiagnosticSummaries {
    QString capturedAt;  // the capture time in the log's date-and-time form
    LogFields environment;
    LogFields settings;
    std::map<QString, LogFields> state;
    std::map<QString, LogFields> storage;  // keyed by data-file name
};

}  // namespace quillon
