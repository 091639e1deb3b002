#pragma once
// The app's one local event log. Stores and services report what they did
// through `record`, from any thread; the caller's thread only stamps the wall
// time and the uptime and queues the record, and one worker thread (a serial
// queue) does all file work: coalescing repeated failures, numbering, writing
// JSON lines into size-limited segment files and pruning the folder by age and
// size. A run marker tells the next start whether this run ended cleanly.
//
// The shared log writes only when the app runs from its installed bundle;
// otherwise it has no folder and every operation does nothing. Tests build logs
// on an explicit folder with a fake clock.
#include <QByteArray>
#include <QString>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "core/log/LogEntry.h"
#include "core/log/LogRecord.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Json.h"

namespace quillon {

class MottoFailure;
class PlatformFailure;
class PreferencesFailure;
class StorageFailure;
class TodoFailure;
struct Error;

// The sizes and age the log keeps to; fixed when a log is made.
struct DiagnosticLogLimits {
    qint64 maximumBytes = 10485760;  // the most the folder may hold after pruning (10 MiB)
    double retention = 604800.0;     // seconds (7 days); older segments are deleted
    qint64 segmentBytes = 262144;    // the most one segment takes (256 KiB)
};

class DiagnosticLog {
public:
    using Entry = LogEntry;

    // What the diagnostics export receives: the segment files by name, and issue codes
    // ("local_logging_unavailable", "log_collection_failed", "log_read_failed", "some_log_writes_failed").
    struct Journal {
        std::map<QString, QByteArray> files;
        std::vector<QString> issues;
    };

    using Limits = DiagnosticLogLimits;

    static constexpr const char* kMarkerName = "running.marker";

    // The one log of the app, made on first use (after the QApplication exists:
    // the bundle is found from the executable's folder).
    static DiagnosticLog& shared();
    // The log folder of this channel: $XDG_STATE_HOME/Quillon[-Development].
    static QString defaultDirectory();

    // A log writing into `folder`, or a log that writes nothing when `folder` is nullopt.
    // `bundleInfo` supplies the version and build of the "started" record.
    explicit DiagnosticLog(std::optional<QString> folder, const Clock& clock = SystemClock::shared(),
                           Json bundleInfo = Json::object(), Limits limits = {});
    // Writes what is queued, then stops the worker. Repeats still being counted are not written.
    ~DiagnosticLog();
    DiagnosticLog(const DiagnosticLog&) = delete;
    DiagnosticLog& operator=(const DiagnosticLog&) = delete;

    // Queues one record and returns at once; any thread. Level "info", "warning" or "error";
    // an error's code (from errorCode) goes under the field "error".
    void record(const QString& module, const QString& event, const QString& level, LogFields fields = {});
    // Opens the run: writes the marker and the "app"/"started" record. Returns at once.
    void beginRun();
    // Closes the run: records "app"/"normal_exit", writes pending repeats, removes the
    // marker. Returns once all of it is on disk. Never call it from the log's own thread.
    void endRun();
    // Pending repeats written, folder pruned, then every segment file with the issues.
    // Waits for the queue.
    Journal journal();
    // Waits until every record queued so far is on disk. Repeats still being counted stay counted.
    void drain();

    const std::optional<QString>& directory() const { return directory_; }
    // This run's identifier: an upper-case UUID.
    const QString& run() const { return run_; }

    // The short stable code of a failure for a record's "error" field.
    static QString errorCode(const StorageFailure& failure);
    static QString errorCode(const DecodingError& failure);
    static QString errorCode(const PreferencesFailure& failure);
    static QString errorCode(const TodoFailure& failure);
    static QString errorCode(const MottoFailure& failure);
    static QString errorCode(const Error& error);
    static QString errorCode(const PlatformFailure& failure);
    // Any thrown failure, dispatched by its type; for use in a catch block with
    // std::current_exception(). Unknown exceptions give "application:0".
    static QString errorCode(const std::exception_ptr& failure);

private:
    class Writer;

    std::optional<QString> directory_;
    QString run_;
    const Clock& clock_;
    Json bundleInfo_;
    std::unique_ptr<Writer> writer_;  // state touched only on the queue; owns the queue
};

}  // namespace quillon
