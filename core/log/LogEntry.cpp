/*
 * Turns a stamped record into one stored JSON line, and a parsed line back into an entry. `make`
 * adds the run and number and formats the wall time, `line` serialises through `toJson`, and
 * `fromJson` reads the same eight keys. A key changed on one side must change on the other, or
 * stored lines no longer read back.
 */
#include "core/log/LogEntry.h"

#include "platform/foundation/TextFormat.h"

namespace quillon {

LogEntry LogEntry::make(const LogRecord& record, const QString& run, qint64 sequence) {
    return LogEntry{iso8601WithFraction(record.stamp.wall), record.stamp.uptime, run, sequence,
                    record.module, record.event, record.level, record.fields};
}

Json LogEntry::toJson() const {
    Json fieldObject = Json::object();
    for (const auto& [key, value] : fields) fieldObject[json::utf8(key)] = json::utf8(value);
    Json object = Json::object();
    object["timestamp"] = json::utf8(timestamp);
    object["uptime"] = uptime;
    object["run"] = json::utf8(run);
    object["sequence"] = sequence;
    object["module"] = json::utf8(module);
    object["event"] = json::utf8(event);
    object["level"] = json::utf8(level);
    object["fields"] = std::move(fieldObject);
    return object;
}

QByteArray LogEntry::line() const { return json::dump(toJson()) + '\n'; }

LogEntry LogEntry::fromJson(const Json& object) {
    LogEntry entry;
    entry.timestamp = json::stringAt(object, "timestamp");
    entry.uptime = json::doubleAt(object, "uptime");
    entry.run = json::stringAt(object, "run");
    entry.sequence = json::int64At(object, "sequence");
    entry.module = json::stringAt(object, "module");
    entry.event = json::stringAt(object, "event");
    entry.level = json::stringAt(object, "level");
    const Json& fields = json::require(object, "fields");
    // The loop below needs key and value pairs, so any type other than an object is reported as a
    // decoding error first.
    if (!fields.is_object()) {
        throw DecodingError(DecodingError::Kind::typeMismatch, "Expected an object for fields");
    }
    for (const auto& [key, value] : fields.items()) {
        entry.fields[json::text(key)] = json::toString(value, "fields");
    }
    return entry;
}

}  // namespace quillon
