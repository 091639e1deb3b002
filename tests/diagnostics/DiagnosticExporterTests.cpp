/*
 * Runs real exports inside a temporary tree, reads the resulting zip back and checks its entries,
 * their modes, the issue list and the text meant for people. The fixture prepares source folders
 * and summaries in its constructor; a test then adjusts them, fills a log, calls the exportTo
 * helper and looks at the result through archive(), jsonOf and readMe. Time is fixed by kNow, so
 * the age of a crash report does not depend on when the tests run. Plain tests beside the fixture
 * check home path shortening, the final placing of an archive and the description of a single
 * path.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <cerrno>
#include <functional>

#include "core/errors/PlatformFailure.h"
#include "core/log/DiagnosticLog.h"
#include "core/log/HomePaths.h"
#include "diagnostics/DiagnosticArchivePlacement.h"
#include "diagnostics/DiagnosticExportFailure.h"
#include "diagnostics/DiagnosticExporter.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/TextFormat.h"
#include "tests/diagnostics/ReadOnlyFolder.h"
#include "tests/diagnostics/ZipReading.h"
#include "tests/support/TempFolders.h"

namespace quillon {
namespace {

const QString kTop = QStringLiteral("皮瑞菜单-Diagnostics/");
// Stands for text typed by the user. It is written only into the database file, so finding it in
// an entry means that file contents were copied.
const QByteArray kPlantedTitle = "Buy a ring for Mia";
// 2027-01-15 08:00:00 UTC, the same instant as summaries.capturedAt below.
const Date kNow = Date::fromUnix(1800000000.0);

// A data folder, a log, a crash folder and a private temporary folder, all under one temporary root.
class DiagnosticExporterTest : public ::testing::Test {
protected:
    // The folder tmp is the exporter's working place and out receives the finished archive;
    // keeping them apart lets tests check each one for leftovers.
    DiagnosticExporterTest() {
        for (const char* name : {"data", "logs", "crashes", "tmp", "out"}) QDir().mkpath(root.file(name));
        sources.dataDirectory = root.file("data");
        sources.crashDirectories = {root.file("crashes")};
        sources.bundleID = QStringLiteral("app.quillon.todo");
        sources.processNames = {QStringLiteral("QuillonTodo")};
        // The database holds a user's title; the archive must never carry it.
        test::writeFile(root.file("data/tasks.sqlite"), QByteArray("SQLite format 3 ") + kPlantedTitle);
        test::writeFile(root.file("data/preferences.json"), "{}");
        summaries.capturedAt = QStringLiteral("2027-01-15T08:00:00.000Z");
        // The stale captured_at has to lose against summaries.capturedAt when the environment part
        // is written.
        summaries.environment = {{"app_version", "1.0"}, {"captured_at", "stale"}};
        summaries.settings = {{"language", "english"}};
        summaries.state = {{"todo", {{"item_count", "1"}}}};
        // What the exporter finds on disk for tasks.sqlite is added to these two values, so both
        // kinds of fields end up under one key.
        summaries.storage = {{"tasks.sqlite", {{"loaded", "true"}, {"schema", "1"}}}};
    }

    DiagnosticExportResult exportTo(DiagnosticLog& log, bool crashes) {
        return DiagnosticExporter(root.file("tmp")).exportTo(destination(), summaries, log, sources, crashes, kNow);
    }
    QString destination() const { return root.file("out/diagnostics.zip"); }
    std::map<QString, test::ZipEntry> archive() const { return test::readZip(destination()); }
    // Bytes that do not parse become a null value, which equals none of the objects the tests
    // expect.
    static Json jsonOf(const test::ZipEntry& entry) { return json::parse(entry.bytes).value_or(Json()); }
    static QStringList readMe(const std::map<QString, test::ZipEntry>& zip) {
        return QString::fromUtf8(zip.at(kTop + QStringLiteral("说明.txt")).bytes).split(QLatin1Char('\n'));
    }
    // The header line carries the same bundle identifier and process name as sources, and the file
    // name starts with that process name.
    void plantCrashReport() {
        const QString path = root.file("crashes/QuillonTodo-2027-01-15-080000.ips");
        test::writeFile(path, R"({"app_name":"QuillonTodo","bundleID":"app.quillon.todo"})"
                              "\nbacktrace");
        // Access and modification time are both set to one minute before kNow, 1799999940. Left
        // alone, the file would carry the real time of the run, which has no fixed distance to
        // kNow.
        const struct timespec times[2] = {{time_t(kNow.toUnix()) - 60, 0}, {time_t(kNow.toUnix()) - 60, 0}};
        utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0);
    }

    test::TempFolder root;
    DiagnosticExportSources sources;
    DiagnosticSummaries summaries;
};

TEST_F(DiagnosticExporterTest, WritesEveryPartUnderTheTopFolderWithoutUserText) {
    DiagnosticLog log(root.file("logs"));
    log.record(QStringLiteral("todo"), QStringLiteral("add(_:).saved"), QStringLiteral("info"));
    log.drain();
    QDir().mkpath(root.file("data/pomodoro.json"));  // a folder where a file belongs
    test::writeFile(root.file("Mia's secret song.mp3"), "ID3");
    test::writeFile(root.file("second.m4a"), "m4a");
    sources.audio = {root.file("Mia's secret song.mp3"), root.file("second.m4a")};
    plantCrashReport();

    const DiagnosticExportResult result = exportTo(log, true);
    EXPECT_EQ(result.crashReportCount, 1);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(result.issues.empty()) << result.issues.front().toStdString();

    const auto zip = archive();
    ASSERT_FALSE(zip.empty());
    QStringList names;
    for (const auto& [name, entry] : zip) {
        names << name;
        EXPECT_TRUE(name.startsWith(kTop)) << name.toStdString();
        // The mask keeps the permission bits and drops the file type. A name ending in a slash is
        // a folder and needs the execute bit to be entered, hence 0700 against 0600.
        EXPECT_EQ(entry.mode & 07777, name.endsWith(QLatin1Char('/')) ? 0700u : 0600u) << name.toStdString();
        EXPECT_FALSE(entry.bytes.contains(kPlantedTitle)) << name.toStdString();
        EXPECT_FALSE(entry.bytes.contains("secret song")) << name.toStdString();
    }
    for (const char* expected : {"", "environment.json", "settings.json", "state.json", "storage.json",
                                 "manifest.json", "说明.txt", "crashes/", "crashes/report-1.ips", "logs/"})
        EXPECT_TRUE(names.contains(kTop + QString::fromUtf8(expected))) << expected;
    EXPECT_EQ(names.filter(kTop + QStringLiteral("logs/events-")).size(), 1);

    EXPECT_EQ(zip.at(kTop + "crashes/report-1.ips").bytes,
              QByteArray(R"({"app_name":"QuillonTodo","bundleID":"app.quillon.todo"})"
                         "\nbacktrace"));
    const Json environment = jsonOf(zip.at(kTop + "environment.json"));
    EXPECT_EQ(environment["captured_at"], "2027-01-15T08:00:00.000Z");
    EXPECT_EQ(environment["app_version"], "1.0");
    EXPECT_EQ(jsonOf(zip.at(kTop + "state.json"))["todo"]["item_count"], "1");

    const Json manifest = jsonOf(zip.at(kTop + "manifest.json"));
    // The whole object is compared, so an additional key fails as well as a wrong one. Counts and
    // flags are written as strings, and the run value comes from the log since it is not known
    // beforehand.
    EXPECT_EQ(manifest, Json::parse(R"({"captured_at":"2027-01-15T08:00:00.000Z","collection_issues":"",
        "crash_report_count":"1","crash_reports_requested":"true","format_version":"1","run":")" +
                                    log.run().toStdString() + "\"}"));
    // Pretty-printed with the keys in order.
    EXPECT_TRUE(zip.at(kTop + "manifest.json").bytes.startsWith("{\n  \"captured_at\""));

    const Json storage = jsonOf(zip.at(kTop + "storage.json"));
    EXPECT_EQ(storage["tasks.sqlite"]["loaded"], "true");
    EXPECT_EQ(storage["tasks.sqlite"]["inspection"], "complete");
    // The header text has 16 bytes and the title 18, so the file has 34.
    EXPECT_EQ(storage["tasks.sqlite"]["bytes"], std::to_string(16 + kPlantedTitle.size()));
    EXPECT_EQ(storage["tasks.sqlite"]["permissions"], "600");
    // A file that is simply absent counts as inspected: exists is false and no issue is noted.
    EXPECT_EQ(storage["tasks.sqlite-wal"], Json::parse(R"({"exists":"false","inspection":"complete"})"));
    EXPECT_EQ(storage["pomodoro.json"], Json::parse(R"({"exists":"true","inspection":"skipped_nonregular"})"));
    EXPECT_EQ(storage["local_audio_1"]["bytes"], "3");
    EXPECT_EQ(storage["local_audio_2"]["bytes"], "3");

    const QStringList lines = readMe(zip);
    ASSERT_EQ(lines.size(), 18);
    EXPECT_EQ(lines[0], QStringLiteral("皮瑞菜单 诊断信息 / Diagnostic information"));
    EXPECT_EQ(lines[2], QStringLiteral("导出时间 / Captured: 2027-01-15T08:00:00.000Z"));
    EXPECT_EQ(lines[8], QStringLiteral("系统崩溃报告 / System crash reports: 1"));
    EXPECT_EQ(lines[12], QStringLiteral("收集备注 / Collection notes: 完整 / Complete"));

    EXPECT_EQ(test::fileMode(destination()), 0600);
    // Hidden is included because a leftover whose name starts with a dot would otherwise go
    // unnoticed.
    EXPECT_TRUE(QDir(root.file("tmp")).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

// The home folder's name is a marker; it is reached through a link, so paths come in
// both forms. Records of the running app (the reopen socket under a runtime folder in
// the home folder, a failure text naming the resolved path) and a record written by
// an older version straight into a segment must reach the archive as "~/…".
TEST_F(DiagnosticExporterTest, NoPartNamesTheHomeFolder) {
    // Both the real folder and the link contain this text, so one search catches either form of
    // the path.
    const QString marker = QStringLiteral("QHOME-5521-marker");
    const QString realHome = root.file(QStringLiteral("users/") + marker);
    const QString linkedHome = root.file(QStringLiteral("home-") + marker);
    ASSERT_TRUE(QDir().mkpath(realHome + QStringLiteral("/.run")));
    ASSERT_TRUE(QFile::link(realHome, linkedHome));
    const QByteArray savedHome = qgetenv("HOME");
    // HOME belongs to the whole process. It is changed before the log is opened and stays changed
    // until the export is done, so that both work with the marked home folder.
    qputenv("HOME", QFile::encodeName(linkedHome));

    // Written straight to disk with the full path, so shortening at the time of recording cannot
    // reach it; stored text must be treated as well.
    test::writeFile(root.file("logs/events-old.jsonl"),
                    "{\"module\":\"app\",\"event\":\"instance.reopen_unavailable\",\"fields\":{\"path\":\"" +
                        QFile::encodeName(linkedHome) + "/.run/quillon-todo/reopen.sock\"}}\n");
    {
        DiagnosticLog log(root.file("logs"));
        log.record(QStringLiteral("app"), QStringLiteral("instance.reopen_unavailable"), QStringLiteral("error"),
                   {{QStringLiteral("error"), QStringLiteral("POSIX:13")},
                    {QStringLiteral("path"), linkedHome + QStringLiteral("/.run/quillon-todo/reopen.sock")}});
        // Two other shapes of the path: the resolved folder inside a quoted sentence, and a value
        // that is the home folder and nothing else.
        log.record(QStringLiteral("store"), QStringLiteral("save.failed"), QStringLiteral("error"),
                   {{QStringLiteral("detail"), QStringLiteral("cannot open '") + realHome + QStringLiteral("/.local/x': denied")},
                    {QStringLiteral("home"), linkedHome}});
        log.drain();
        exportTo(log, false);
    }
    if (savedHome.isEmpty()) qunsetenv("HOME");
    else qputenv("HOME", savedHome);

    QByteArray logs;
    for (const auto& [name, entry] : archive()) {
        EXPECT_FALSE(entry.bytes.contains(marker.toUtf8())) << name.toStdString();
        if (name.contains(QStringLiteral("/logs/"))) logs += entry.bytes;
    }
    // One match comes from the old segment and one from the new record. The log entries are joined
    // first because it does not matter which file holds which.
    EXPECT_EQ(logs.count("~/.run/quillon-todo/reopen.sock"), 2);
    EXPECT_TRUE(logs.contains("cannot open '~/.local/x': denied"));
    EXPECT_TRUE(logs.contains("\"home\":\"~\""));
}

TEST(HomePaths, OnlyTheHomeFolderItselfIsShortened) {
    // This is a prefix of /home/alice and /home/al.bak, so a plain text replacement would give
    // ~ice/a and ~.bak/a.
    const QString home = QStringLiteral("/home/al");
    // What stands before a match counts too. In /srv/home/al/a the path starts earlier, so nothing
    // changes, while a quote in front does not prevent a match. In the file URL the first two
    // slashes stay and the third belongs to the match.
    const std::vector<std::pair<QString, QString>> cases{
        {QStringLiteral("/home/al"), QStringLiteral("~")},
        {QStringLiteral("/home/al/"), QStringLiteral("~/")},
        {QStringLiteral("/home/al/.cache/x"), QStringLiteral("~/.cache/x")},
        {QStringLiteral("open '/home/al/a' and /home/al/b"), QStringLiteral("open '~/a' and ~/b")},
        {QStringLiteral("file:///home/al/a"), QStringLiteral("file://~/a")},
        {QStringLiteral("/home/alice/a"), QStringLiteral("/home/alice/a")},
        {QStringLiteral("/home/al.bak/a"), QStringLiteral("/home/al.bak/a")},
        {QStringLiteral("/srv/home/al/a"), QStringLiteral("/srv/home/al/a")},
        {QStringLiteral("POSIX:13"), QStringLiteral("POSIX:13")},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(homePaths::abbreviated(text, home), expected) << text.toStdString();
    // With the root folder as home, every absolute path would begin with it, so nothing is
    // shortened.
    EXPECT_EQ(homePaths::abbreviated(QStringLiteral("/home/al/a"), QStringLiteral("/")), QStringLiteral("/home/al/a"));
    // A slash at the end of home is not part of the match; otherwise the result would be ~a.
    EXPECT_EQ(homePaths::abbreviated(QStringLiteral("/home/al/a"), QStringLiteral("/home/al/")), QStringLiteral("~/a"));
}

TEST_F(DiagnosticExporterTest, WithoutCrashReportsOrLogTheNotesSayWhatIsMissing) {
    DiagnosticLog log(std::nullopt);
    // A matching report is present, so its absence from the archive comes from the flag and not
    // from an empty folder.
    plantCrashReport();
    const DiagnosticExportResult result = exportTo(log, false);
    // A log without a folder may report issues of its own. They are read from it instead of being
    // spelled out, and the exporter must list them before its own code.
    const std::vector<QString> logIssues = log.journal().issues;
    std::vector<QString> expected = logIssues;
    expected.push_back(QStringLiteral("no_local_log_events"));
    EXPECT_EQ(result.issues, expected);
    EXPECT_EQ(result.crashReportCount, 0);

    const auto zip = archive();
    for (const auto& [name, entry] : zip) {
        EXPECT_FALSE(name.startsWith(kTop + "crashes")) << name.toStdString();
        EXPECT_FALSE(name.startsWith(kTop + "logs")) << name.toStdString();
    }
    const Json manifest = jsonOf(zip.at(kTop + "manifest.json"));
    EXPECT_EQ(manifest["crash_reports_requested"], "false");
    EXPECT_EQ(manifest["crash_report_count"], "0");
    QStringList codes(expected.begin(), expected.end());
    EXPECT_EQ(manifest["collection_issues"], codes.join(QLatin1Char(',')).toStdString());
    const QStringList lines = readMe(zip);
    EXPECT_EQ(lines[8], QStringLiteral("系统崩溃报告 / System crash reports: 0"));
    EXPECT_EQ(lines[12], QStringLiteral("收集备注 / Collection notes: ") + codes.join(QStringLiteral(", ")));
}

TEST_F(DiagnosticExporterTest, AskingForCrashReportsWhenNoneMatchIsAnIssue) {
    DiagnosticLog log(root.file("logs"));
    // One event keeps no_local_log_events out of the list, which is compared as a whole.
    log.record(QStringLiteral("todo"), QStringLiteral("add(_:).saved"), QStringLiteral("info"));
    const DiagnosticExportResult result = exportTo(log, true);
    EXPECT_EQ(result.issues, std::vector<QString>{QStringLiteral("no_matching_recent_crash_reports")});
    EXPECT_EQ(jsonOf(archive().at(kTop + "manifest.json"))["crash_report_count"], "0");
}

TEST_F(DiagnosticExporterTest, DataFilesThatCannotBeInspectedAreNotedInOrder) {
    DiagnosticLog log(root.file("logs"));
    log.record(QStringLiteral("todo"), QStringLiteral("add(_:).saved"), QStringLiteral("info"));
    sources.dataDirectory = root.file("data/preferences.json");  // a file: nothing below it can be looked up
    const DiagnosticExportResult result = exportTo(log, false);
    // The order is fixed: the database with its two side files, then the JSON files. Each code
    // carries the file name after a colon.
    const std::vector<QString> expected = {
        "storage_metadata_unavailable:tasks.sqlite",     "storage_metadata_unavailable:tasks.sqlite-wal",
        "storage_metadata_unavailable:tasks.sqlite-shm", "storage_metadata_unavailable:preferences.json",
        "storage_metadata_unavailable:pomodoro.json",    "storage_metadata_unavailable:mottos.json"};
    EXPECT_EQ(result.issues, expected);
    const Json storage = jsonOf(archive().at(kTop + "storage.json"));
    // 20 is ENOTDIR on Linux. It does not tell whether the file exists, so exists is unknown,
    // unlike the false given for a file that is simply missing.
    EXPECT_EQ(storage["mottos.json"], Json::parse(R"({"error":"POSIX:20","exists":"unknown","inspection":"failed"})"));
    EXPECT_EQ(storage["tasks.sqlite"]["loaded"], "true");
}

TEST_F(DiagnosticExporterTest, ReplacesAnExistingArchive) {
    DiagnosticLog log(root.file("logs"));
    test::writeFile(destination(), "old archive");
    exportTo(log, false);
    EXPECT_TRUE(archive().count(kTop + "manifest.json"));
    EXPECT_EQ(test::fileMode(destination()), 0600);
}

TEST_F(DiagnosticExporterTest, AFailedPlacementLeavesTheDestinationAndNoLeftovers) {
    DiagnosticLog log(root.file("logs"));
    // A non-empty folder at the destination cannot be replaced by a rename.
    QDir().mkpath(destination());
    test::writeFile(destination() + "/keep.txt", "keep");
    try {
        exportTo(log, false);
        FAIL() << "the export succeeded";
    } catch (const DiagnosticExportFailure& failure) {
        EXPECT_EQ(failure.kind(), DiagnosticExportFailure::Kind::destinationFailed);
    }
    EXPECT_EQ(test::readFile(destination() + "/keep.txt"), "keep");
    // The blocking folder is the only entry, so no temporary sibling of the destination was left
    // beside it.
    EXPECT_EQ(QDir(root.file("out")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"diagnostics.zip"});
    EXPECT_TRUE(QDir(root.file("tmp")).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

TEST_F(DiagnosticExporterTest, AMissingDestinationFolderIsAFileSystemErrorAndCleansUp) {
    DiagnosticLog log(root.file("logs"));
    EXPECT_THROW(DiagnosticExporter(root.file("tmp"))
                     .exportTo(root.file("nowhere/diagnostics.zip"), summaries, log, sources, false, kNow),
                 PlatformFailure);
    EXPECT_TRUE(QDir(root.file("tmp")).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

TEST_F(DiagnosticExporterTest, AReadOnlyDestinationFolderFailsAndLeavesTheOldFileAndNothingElse) {
    DiagnosticLog log(root.file("logs"));
    test::writeFile(destination(), "the archive exported last week");
    test::ReadOnlyFolder readOnly(root.file("out"));
    // Permission bits do not stop a privileged user, so the setup is checked before the export is
    // expected to fail.
    ASSERT_TRUE(readOnly.isReadOnly());
    try {
        exportTo(log, true);
        FAIL() << "the export succeeded";
    } catch (const PlatformFailure& failure) {
        // Which code arrives depends on what makes the folder read-only: missing write permission
        // gives EACCES, an immutable folder EPERM and a read-only mount EROFS.
        EXPECT_TRUE(failure.error().code == EACCES || failure.error().code == EPERM || failure.error().code == EROFS)
            << failure.error().code;
    }
    EXPECT_EQ(test::readFile(destination()), "the archive exported last week");
    EXPECT_EQ(QDir(root.file("out")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"diagnostics.zip"});
    EXPECT_TRUE(QDir(root.file("tmp")).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

TEST(DiagnosticArchivePlacementTest, AnArchiveThatCannotBeOpenedReportsItsOwnError) {
    test::TempFolder folder;
    const struct Case {
        const char* name;
        std::function<QString()> zip;
        int code;
    } cases[] = {
        {"missing", [&] { return folder.file("missing.zip"); }, ENOENT},
        {"a link", [&] {
             // The target is a readable file, so ELOOP shows that the link itself was refused and
             // not followed.
             test::writeFile(folder.file("real.zip"), "zip");
             symlink(QFile::encodeName(folder.file("real.zip")).constData(),
                     QFile::encodeName(folder.file("link.zip")).constData());
             return folder.file("link.zip");
         }, ELOOP},
        {"a folder", [&] {
             QDir().mkpath(folder.file("folder.zip"));
             return folder.file("folder.zip");
         }, EISDIR},
    };
    for (const Case& c : cases) {
        try {
            placeArchive(c.zip(), folder.file("out.zip"));
            ADD_FAILURE() << c.name << ": placed";
        } catch (const PlatformFailure& failure) {
            EXPECT_EQ(failure.error().code, c.code) << c.name;
        }
        EXPECT_FALSE(QFile::exists(folder.file("out.zip"))) << c.name;
        // A working file with this prefix must not stay beside the destination. Hidden is needed
        // because the name starts with a dot.
        EXPECT_TRUE(QDir(folder.path()).entryList({".quillon-export-*"}, QDir::Files | QDir::Hidden).isEmpty()) << c.name;
    }
}

TEST(DiagnosticFileMetadataTest, DescribesEachKindOfPathWithoutFollowingLinks) {
    test::TempFolder folder;
    const QString file = folder.file("file.json");
    test::writeFile(file, "12345");
    ASSERT_EQ(chmod(QFile::encodeName(file).constData(), 0644), 0);
    // A quarter second is exact in binary, so the 250000000 nanoseconds here and the 1800000000.25
    // below mean the same time without rounding.
    const struct timespec times[2] = {{1800000000, 250000000}, {1800000000, 250000000}};
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0), 0);
    ASSERT_EQ(symlink(QFile::encodeName(file).constData(), QFile::encodeName(folder.file("link")).constData()), 0);

    EXPECT_EQ(DiagnosticExporter::metadata(file),
              (LogFields{{"inspection", "complete"},
                         {"exists", "true"},
                         {"readable", "true"},
                         {"bytes", "5"},
                         {"permissions", "644"},
                         {"modified_at", iso8601WithFraction(Date::fromUnix(1800000000.25))}}));
    // The link points to a regular file, yet it gets the same answer as a folder: its target is
    // neither measured nor described.
    const LogFields other = {{"inspection", "skipped_nonregular"}, {"exists", "true"}};
    EXPECT_EQ(DiagnosticExporter::metadata(folder.file("link")), other);
    EXPECT_EQ(DiagnosticExporter::metadata(folder.path()), other);
    EXPECT_EQ(DiagnosticExporter::metadata(folder.file("missing")),
              (LogFields{{"inspection", "complete"}, {"exists", "false"}}));
}

}  // namespace
}  // namespace quillon
