#pragma once
// Folds bursts of one repeated failure into a single counted record. The first
// warning or error with a given module, event and "error" field is written at
// once; repeats within 30 s of that write are only counted, and the count is
// written as one "<event>.repeated" record with "repeat_count" just before the
// next record that is written (or when the log flushes).
//
// The window is measured on the monotonic uptime each record carries, never on
// the wall clock: a clock set back by hours must not swallow repeats for hours.
// The key compares the three parts separately, so ("ab", "c") and ("a", "bc")
// are different failures.
#include <optional>
#include <vector>

#include "core/log/LogRecord.h"

namespace quillon {

class FailureCoalescer {
public:
    static constexpr double kWindowSeconds = 30.0;

    // The records to write for `record`, in order: the pending count of the
    // previous failure (if it is due now) and the record itself. Empty when the
    // record is a repeat within the window and was only counted.
    std::vector<LogRecord> admit(const LogRecord& record);

    // The counted repeats as one ".repeated" record, if any; the count starts again at 0.
    std::optional<LogRecord> flush();

    int pendingRepeats() const { return repeated_; }

private:
    struct Key {
        QString module;
        QString event;
        QString error;
        friend bool operator==(const Key&, const Key&) = default;
    };

    std::optional<Key> lastFailureKey_;
    double lastFailureUptime_ = 0;
    std::optional<LogRecord> failureTemplate_;
    int repeated_ = 0;
    std::optional<LogStamp> repeatedStamp_;
};

}  // namespace quillon
