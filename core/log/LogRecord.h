#pragma once
// One record handed to the event log, stamped on the caller's thread: who
// (module), what (event), how bad (level) and the caller's string fields.
#include <QString>
#include <map>

#include "platform/foundation/Date.h"

namespace quillon {

// Field map of a record; keys are snake_case, values plain strings.
using LogFields = std::map<QString, QString>;

// The levels the app writes. Any other string is stored as given and treated like "info".
namespace logLevel {
inline const QString info = QStringLiteral("info");
inline const QString warning = QStringLiteral("warning");
inline const QString error = QStringLiteral("error");
}  // namespace logLevel

// When a record was made: wall time for the reader, monotonic uptime for ordering and intervals.
struct LogStamp {
    Date wall;
    double uptime = 0;
};

struct LogRecord {
    QString module;
    QString event;
    QString level;
    LogFields fields;
    LogStamp stamp;

    // "warning" and "error" records take part in coalescing.
    bool isFailure() const { return level == logLevel::error || level == logLevel::warning; }
};

}  // namespace quillon
