#pragma once
// The segment files of an event-log folder: listing them and pruning the folder
// by age and total size. Only regular files (never symbolic links or folders)
// named "events-*.jsonl" count as segments; nothing else is listed or deleted.
#include <QString>
#include <optional>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/foundation/Error.h"

namespace quillon::logSegments {

struct SegmentFile {
    QString name;
    std::optional<Date> modified;  // nullopt when the time cannot be read
    qint64 size = 0;
};

// True for "events-" + anything + ".jsonl".
bool isSegmentName(const QString& name);

// The segment files of `folder`, oldest first (unknown times first), equal times by name.
// A folder that does not exist holds no segments; any other failure is returned as an error.
std::optional<std::vector<SegmentFile>> list(const QString& folder, Error* error = nullptr);

struct Limits {
    double retentionSeconds = 604800.0;  // 7 days
    qint64 maximumBytes = 10485760;      // 10 MiB
};

// Deletes segments older than the retention, then the oldest until the rest fit
// within the maximum. Stops at the first error and returns it.
std::optional<Error> prune(const QString& folder, Date now, const Limits& limits);

}  // namespace quillon::logSegments
