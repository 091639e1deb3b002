#pragma once
// Appends event-log lines to this run's segment files: "events-<run>-<n>.jsonl"
// in a private folder (0700, files 0600). A segment takes at most
// `segmentBytes` written by this process; a line that does not fit moves to the
// next segment and is never split. Each append opens, writes and closes the
// file, then prunes the folder. A write that fails part-way is cut back off the
// segment (or, when that fails too, the next line starts a fresh segment), so
// every line on disk stays whole JSON. Used only on the log's queue.
#include <QByteArray>
#include <QString>
#include <optional>

#include "core/log/LogSegments.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Error.h"

namespace quillon {

class SegmentWriter {
public:
    SegmentWriter(QString folder, QString run, qint64 segmentBytes, logSegments::Limits limits);

    // Creates the folder if needed and sets it to 0700.
    std::optional<Error> prepareFolder() const;
    // Writes `line` whole and prunes with `now`; the first failure is returned
    // (a prune failure too, although the line was written).
    std::optional<Error> append(const QByteArray& line, Date now);

    const QString& folder() const { return folder_; }
    int segment() const { return segment_; }
    QString segmentName(int segment) const;

private:
    QString folder_;
    QString run_;
    qint64 segmentBytes_;
    logSegments::Limits limits_;
    int segment_ = 0;
    qint64 segmentSize_ = 0;
};

}  // namespace quillon
