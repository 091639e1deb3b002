/*
 * Passes other records through and lets a failure out only when its key changes or its window
 * ends; `flush` turns counted repeats into a summary built from the written failure and the last
 * repeat's stamp. `flush` keeps the key, so the window survives it, while a record that is no
 * failure clears it.
 */
#include "core/log/FailureCoalescer.h"

namespace quillon {

std::vector<LogRecord> FailureCoalescer::admit(const LogRecord& record) {
    std::vector<LogRecord> out;
    if (record.isFailure()) {
        const auto error = record.fields.find(QStringLiteral("error"));
        Key key{record.module, record.event, error == record.fields.end() ? QString() : error->second};
        // Measured from the last written failure, not the last repeat: with one written at 100,
        // repeats at 110 and 125 are counted, and one at 130 releases a count of 2, then itself.
        if (lastFailureKey_ == key && record.stamp.uptime - lastFailureUptime_ < kWindowSeconds) {
            ++repeated_;
            repeatedStamp_ = record.stamp;
            return out;
        }
        if (auto pending = flush()) out.push_back(std::move(*pending));
        lastFailureKey_ = std::move(key);
        lastFailureUptime_ = record.stamp.uptime;
        failureTemplate_ = record;
    } else {
        if (auto pending = flush()) out.push_back(std::move(*pending));
        lastFailureKey_.reset();
        failureTemplate_.reset();
    }
    out.push_back(record);
    return out;
}

std::optional<LogRecord> FailureCoalescer::flush() {
    if (repeated_ < 1 || !failureTemplate_) return std::nullopt;
    LogRecord summary = *failureTemplate_;
    summary.event += QStringLiteral(".repeated");
    summary.fields[QStringLiteral("repeat_count")] = QString::number(repeated_);
    if (repeatedStamp_) summary.stamp = *repeatedStamp_;
    repeated_ = 0;
    repeatedStamp_.reset();
    return summary;
}

}  // namespace quillon
