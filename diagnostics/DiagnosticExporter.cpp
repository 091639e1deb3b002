/*
 * Assembles a diagnostics archive in stages that depend on their order. exportTo fills a staging
 * folder with log segments, summaries, storage metadata and any crash reports, and each stage may
 * add codes to one shared issue list. The manifest and the read-me quote that list, so they are
 * written after the stages that feed it. Packing and placing come last, which keeps an earlier
 * failure away from the destination. Gaps in the collected data become issue codes, while failed
 * writes leave as exceptions.
 */
#include "diagnostics/DiagnosticExporter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <nlohmann/json.hpp>

#include "core/errors/PlatformFailure.h"
#include "core/log/DiagnosticLog.h"
#include "core/log/HomePaths.h"
#include "diagnostics/CrashReportCollector.h"
#include "diagnostics/DiagnosticArchivePlacement.h"
#include "diagnostics/DiagnosticExportFailure.h"
#include "diagnostics/DiagnosticReadMe.h"
#include "diagnostics/ZipPacker.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Uuid.h"

namespace quillon {
namespace {

// SQLite's write-ahead mode keeps a "-wal" and a "-shm" file beside the database, hence three
// names for one store. The names are also the keys in storage.json: they must match those
// DiagnosticSnapshot::capture uses, or a store's status and its file's metadata end up in separate
// entries.
const char* const kDataFiles[] = {"tasks.sqlite",     "tasks.sqlite-wal", "tasks.sqlite-shm",
                                  "preferences.json", "pomodoro.json",    "mottos.json"};

// A new private folder; an existing one is refused, as the temporary folder is shared.
void makePrivateFolder(const QString& path) {
    if (::mkdir(QFile::encodeName(path).constData(), 0700) != 0) throwPosix(errno, path);
    // mkdir's mode is cut by the umask (0100 would leave 0600, a folder nothing can be created
    // in); chmod sets the exact mode.
    if (::chmod(QFile::encodeName(path).constData(), 0700) != 0) throwPosix(errno, path);
}

// Removes a folder and everything in it when the export leaves, whichever way.
struct StagingCleanup {
    QString path;
    ~StagingCleanup() { QDir(path).removeRecursively(); }
};

// Members sorted by key, one per line, every value a string, "/" left as it is.
QByteArray encode(const nlohmann::json& object) { return QByteArray::fromStdString(object.dump(2)); }

nlohmann::json textJson(const LogFields& fields) {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : fields) object[key.toStdString()] = value.toStdString();
    return object;
}

nlohmann::json nestedJson(const std::map<QString, LogFields>& maps) {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, fields] : maps) object[key.toStdString()] = textJson(fields);
    return object;
}

}  // namespace

DiagnosticExporter::DiagnosticExporter(QString temporaryFolder)
    : temporaryFolder_(temporaryFolder.isEmpty() ? QDir::tempPath() : std::move(temporaryFolder)) {}

DiagnosticExportResult DiagnosticExporter::exportTo(const QString& destination, const DiagnosticSummaries& summaries,
                                                    DiagnosticLog& log, const DiagnosticExportSources& sources,
                                                    bool includeCrashReports, Date now) const {
    const QString topName = QString::fromUtf8(kTopFolder);
    // The UUID gives each export its own folder, so two running at once don't meet in the shared
    // temporary folder.
    const QString staging = temporaryFolder_ + QLatin1Char('/') + topName + QLatin1Char('-') + uuidString(makeUuid());
    makePrivateFolder(staging);
    // Declared before the first file is written, so a throw from any later step still removes the
    // folder, the zip in it included.
    StagingCleanup cleanup{staging};
    const QString top = staging + QLatin1Char('/') + topName;
    makePrivateFolder(top);

    const auto write = [&](const QByteArray& bytes, const QString& name) {
        const QString target = top + QLatin1Char('/') + name;
        // Names such as "logs/..." and "crashes/..." bring their subfolder with them; it is made
        // here when the file is written.
        if (auto error = files::makeFolder(QFileInfo(target).absolutePath(), 0700)) throw PlatformFailure(*error);
        if (auto error = files::writeAtomically(target, bytes, files::PermissionFailure::report))
            throw PlatformFailure(*error);
    };

    DiagnosticLog::Journal journal = log.journal();
    DiagnosticExportResult result;
    result.issues = journal.issues;
    // Records written before their paths were shortened still name no home folder here.
    for (const auto& [name, bytes] : journal.files) {
        write(homePaths::abbreviated(QString::fromUtf8(bytes)).toUtf8(), QStringLiteral("logs/") + name);
    }
    if (journal.files.empty()) result.issues.push_back(QStringLiteral("no_local_log_events"));

    LogFields environment = summaries.environment;
    environment[QStringLiteral("captured_at")] = summaries.capturedAt;
    write(encode(textJson(environment)), QStringLiteral("environment.json"));
    write(encode(textJson(summaries.settings)), QStringLiteral("settings.json"));
    write(encode(nestedJson(summaries.state)), QStringLiteral("state.json"));

    // A copy, since the summaries are const: the stores' load statuses stay in and the file
    // metadata is merged over them.
    std::map<QString, LogFields> storage = summaries.storage;
    for (const char* file : kDataFiles) {
        const QString name = QString::fromLatin1(file);
        LogFields& entry = storage[name];
        // Sets key by key instead of assigning the map, so an entry like "tasks.sqlite" keeps its
        // "loaded" value beside "bytes" and "permissions". A name without a status, such as
        // "tasks.sqlite-wal", gets a new entry. A file that doesn't exist counts as inspected and
        // raises no issue.
        for (const auto& [key, value] : metadata(sources.dataDirectory + QLatin1Char('/') + name))
            entry[key] = value;
        if (entry[QStringLiteral("inspection")] == QLatin1String("failed"))
            result.issues.push_back(QStringLiteral("storage_metadata_unavailable:") + name);
    }
    // Sounds are numbered from 1 in list order, so the first is "local_audio_1" and no file name
    // reaches the archive.
    for (size_t k = 0; k < sources.audio.size(); ++k)
        storage[QStringLiteral("local_audio_%1").arg(k + 1)] = metadata(sources.audio[k]);
    write(encode(nestedJson(storage)), QStringLiteral("storage.json"));

    if (includeCrashReports) {
        const std::vector<QByteArray> reports = collectCrashReports(sources, result.issues, now);
        for (size_t n = 0; n < reports.size(); ++n)
            write(reports[n], QStringLiteral("crashes/report-%1.ips").arg(n + 1));
        result.crashReportCount = int(reports.size());
        if (reports.empty()) result.issues.push_back(QStringLiteral("no_matching_recent_crash_reports"));
    }

    // Built after the crash reports because it records their count and the complete issue list.
    const LogFields manifest = {
        {"format_version", "1"},
        {"captured_at", summaries.capturedAt},
        {"run", log.run()},
        {"crash_reports_requested", includeCrashReports ? "true" : "false"},
        {"crash_report_count", QString::number(result.crashReportCount)},
        {"collection_issues", QStringList(result.issues.begin(), result.issues.end()).join(QLatin1Char(','))},
    };
    write(encode(textJson(manifest)), QStringLiteral("manifest.json"));
    write(diagnosticReadMe(summaries.capturedAt, result.crashReportCount, result.issues), QStringLiteral("说明.txt"));

    // The zip lies beside the packed folder, not inside it, so it can't become part of its own
    // content.
    const QString zip = staging + QStringLiteral("/diagnostics.zip");
    packFolder(top, zip);
    placeArchive(zip, destination);
    return result;
}

}  // namespace quillon
