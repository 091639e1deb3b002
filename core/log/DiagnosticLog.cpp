/*
 * Splits each operation into a cheap part on the calling thread and file work on one serial queue.
 * `record` shortens home paths, stamps the time and queues the record; on the queue the coalescer
 * decides what comes out, and `append` numbers each result and hands its line to the segment
 * writer. `beginRun` and `endRun` bracket a run with the marker file, while `journal`, `drain` and
 * `endRun` block until the queue reaches them. A log without a folder has no Writer, and its
 * operations return early.
 */
#include "core/log/DiagnosticLog.h"

#include <QFile>
#include <cerrno>
#include <unistd.h>

#include "core/environment/AppEnvironment.h"
#include "core/log/FailureCoalescer.h"
#include "core/log/HomePaths.h"
#include "core/log/SegmentWriter.h"
#include "core/log/SerialQueue.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Uuid.h"

namespace quillon {

// Everything the queue owns. Members other than the queue are touched only on the queue.
class DiagnosticLog::Writer {
public:
    Writer(const QString& folder, const QString& run, const Limits& limits)
        : run_(run), limits_(limits), segments_(folder, run, limits.segmentBytes, {limits.retention, limits.maximumBytes}) {}

    void write(const LogRecord& record) {
        // One record may yield none, one or two lines: a repeat is only counted, and a due summary
        // comes out ahead of the record that released it.
        for (const LogRecord& admitted : coalescer_.admit(record)) append(admitted);
    }

    void flushRepeats() {
        if (auto summary = coalescer_.flush()) append(*summary);
    }

    void beginRun(const LogStamp& stamp, const Json& info) {
        const QString marker = markerPath();
        // Looked up before this run's marker is written to the same path; afterwards the file
        // would be there on a normal start too, and a clean exit would be reported as unclean.
        const bool previousRunOpen = ::access(QFile::encodeName(marker).constData(), F_OK) == 0;
        if (segments_.prepareFolder()) {
            writeFailed_ = true;
        } else if (files::writeAtomically(marker, run_.toUtf8(), files::PermissionFailure::report)) {
            writeFailed_ = true;
        }
        LogFields fields{{QStringLiteral("version"), infoString(info, "CFBundleShortVersionString")},
                         {QStringLiteral("build"), infoString(info, "CFBundleVersion")},
                         {QStringLiteral("previous_unclean_exit"),
                          previousRunOpen ? QStringLiteral("true") : QStringLiteral("false")}};
        append(LogRecord{QStringLiteral("app"), QStringLiteral("started"), logLevel::info, std::move(fields), stamp});
    }

    void endRun() {
        // The marker goes last, so a crash during these final writes still counts as an unclean
        // exit at the next start.
        flushRepeats();
        ::unlink(QFile::encodeName(markerPath()).constData());
    }

    Journal journal(Date now) {
        flushRepeats();
        Journal journal;
        Error error;
        std::optional<std::vector<logSegments::SegmentFile>> listed;
        // A prune error leaves `listed` empty, so it is reported just like a failed listing. A
        // folder that does not exist lists as zero segments and is no issue by itself.
        if (!logSegments::prune(segments_.folder(), now, {limits_.retention, limits_.maximumBytes})) {
            listed = logSegments::list(segments_.folder(), &error);
        }
        if (!listed) {
            journal.issues.push_back(QStringLiteral("log_collection_failed"));
        } else {
            for (const auto& segment : *listed) {
                if (auto bytes = files::readAll(segments_.folder() + QLatin1Char('/') + segment.name)) {
                    journal.files[segment.name] = std::move(*bytes);
                } else {
                    journal.issues.push_back(QStringLiteral("log_read_failed"));
                }
            }
        }
        if (writeFailed_) journal.issues.push_back(QStringLiteral("some_log_writes_failed"));
        return journal;
    }

    SerialQueue& queue() { return queue_; }

private:

    QString markerPath() const { return segments_.folder() + QLatin1Char('/') + QLatin1String(kMarkerName); }

    static QString infoString(const Json& info, const char* key) {
        if (info.is_object()) {
            auto it = info.find(key);
            if (it != info.end() && it->is_string()) return json::text(it->get<std::string>());
        }
        return QStringLiteral("unknown");
    }

    void append(const LogRecord& record) {
        // The number is taken even when the write then fails, so a lost line shows as a gap in the
        // sequence, while repeats that were only counted leave none.
        const LogEntry entry = LogEntry::make(record, run_, ++sequence_);
        // The flag also covers a failed prune after a good write, and it stays set for the life of
        // the log.
        if (segments_.append(entry.line(), record.stamp.wall)) writeFailed_ = true;
    }

    QString run_;
    Limits limits_;
    SegmentWriter segments_;
    FailureCoalescer coalescer_;
    qint64 sequence_ = 0;
    bool writeFailed_ = false;
    SerialQueue queue_;  // last: destroyed first, so queued work finishes while the state lives
};

DiagnosticLog& DiagnosticLog::shared() {
    // Never destroyed: records queued while the process exits must not meet a dead log.
    static DiagnosticLog* log = [] {
        std::optional<QString> folder;
        if (Bundle::main()) folder = defaultDirectory();
        // Only what the "started" record names: the Info dictionary may be large.
        const Json& info = mainInfoDictionary();
        Json named = Json::object();
        for (const char* key : {"CFBundleShortVersionString", "CFBundleVersion"}) {
            if (const auto found = info.find(key); found != info.end()) named[key] = *found;
        }
        return new DiagnosticLog(folder, SystemClock::shared(), std::move(named));
    }();
    return *log;
}

QString DiagnosticLog::defaultDirectory() { return AppEnvironment::current().logFolder(); }

DiagnosticLog::DiagnosticLog(std::optional<QString> folder, const Clock& clock, Json bundleInfo, Limits limits)
    : directory_(std::move(folder)), run_(uuidString(makeUuid())), clock_(clock), bundleInfo_(std::move(bundleInfo)) {
    if (directory_) {
        writer_ = std::make_unique<Writer>(*directory_, run_, limits);
    }
}

// Defined here because unique_ptr needs the complete Writer to delete it, and the header only
// declares that class.
DiagnosticLog::~DiagnosticLog() = default;

void DiagnosticLog::record(const QString& module, const QString& event, const QString& level, LogFields fields) {
    if (!writer_) return;
    for (auto& [key, value] : fields) value = homePaths::abbreviated(value);
    LogRecord record{module, event, level, std::move(fields), LogStamp{clock_.now(), clock_.uptime()}};
    // The bare pointer stays valid for queued work: the Writer owns the queue, whose destruction
    // finishes that work before the other members go.
    Writer* writer = writer_.get();
    writer->queue().async([writer, record = std::move(record)] { writer->write(record); });
}

void DiagnosticLog::beginRun() {
    if (!writer_) return;
    const LogStamp stamp{clock_.now(), clock_.uptime()};
    Writer* writer = writer_.get();
    writer->queue().async([writer, stamp, info = bundleInfo_] { writer->beginRun(stamp, info); });
}

void DiagnosticLog::endRun() {
    if (!writer_) return;
    // Queued ahead of the block below, so it is written before the marker is removed; being an
    // "info" record, it also pushes out pending repeats first.
    record(QStringLiteral("app"), QStringLiteral("normal_exit"), logLevel::info);
    Writer* writer = writer_.get();
    writer->queue().sync([writer] { writer->endRun(); });
}

DiagnosticLog::Journal DiagnosticLog::journal() {
    if (!writer_) return Journal{{}, {QStringLiteral("local_logging_unavailable")}};
    const Date now = clock_.now();
    Writer* writer = writer_.get();
    Journal journal;
    writer->queue().sync([&] { journal = writer->journal(now); });
    return journal;
}

void DiagnosticLog::drain() {
    if (!writer_) return;
    writer_->queue().sync([] {});
}

}  // namespace quillon
