#pragma once
// One line of an event-log segment file, as written and as read back: the
// record with its formatted timestamp, the run it belongs to and its sequence
// number within that run. A line is compact JSON followed by a line feed.
#include <QByteArray>
#include <QString>

#include "core/log/LogRecord.h"
#include "platform/foundation/Json.h"

namespace quillon {

struct LogEntry {
    QString timestamp;  // ISO 8601 with milliseconds and the local offset
    double uptime = 0;
    QString run;
    qint64 sequence = 0;
    QString module;
    QString event;
    QString level;
    LogFields fields;

    static LogEntry make(const LogRecord& record, const QString& run, qint64 sequence);

    Json toJson() const;
    // The line as stored: compact JSON plus "\n".
    QByteArray line() const;
    // Reads one decoded line; throws DecodingError for a missing key or a wrong type.
    static LogEntry fromJson(const Json& object);

    friend bool operator==(const LogEntry&, const LogEntry&) = default;
};

}  // namespace quillon
