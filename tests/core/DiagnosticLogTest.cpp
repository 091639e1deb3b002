/*
 * Exercises the diagnostic log against real files in a temporary folder, with a fake clock that
 * the tests move by hand. Records are numbered and written as one JSON line each to segment files
 * named after the run, and a running marker left behind tells the next run that the last one did
 * not end cleanly. Repeated failures are held back as a count, so a test calls drain, journal or
 * endRun before it reads the files, and drain leaves such a count pending. Later tests cover
 * segment limits, pruning and writes that fail.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "core/log/DiagnosticLog.h"
#include "platform/foundation/FakeTime.h"
#include "tests/support/SmallFileSystem.h"
#include "tests/support/TempFolders.h"

using namespace quillon;
using test::TempFolder;

namespace {

constexpr qint64 kMiB = 1024 * 1024;

// The entries of one segment file, in file order.
std::vector<LogEntry> entriesIn(const QString& path) {
    std::vector<LogEntry> entries;
    const QByteArray bytes = test::readFile(path);
    for (const QByteArray& line : bytes.split('\n')) {
        // The line feed at the end of the file yields one empty piece, which is skipped. A line
        // that does not parse fails the test, but the rest are still read.
        if (line.isEmpty()) continue;
        auto parsed = json::parse(line);
        EXPECT_TRUE(parsed.has_value()) << line.left(200).toStdString();
        if (parsed) entries.push_back(LogEntry::fromJson(*parsed));
    }
    return entries;
}

// "module/event" of each entry, to compare a file's story in one line.
std::vector<std::string> story(const std::vector<LogEntry>& entries) {
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back((e.module + QLatin1Char('/') + e.event).toStdString());
    return out;
}

// Times are cut to whole seconds, so a file may look up to one second older than asked. With link
// set, the time goes on the symbolic link itself instead of the file it points to.
void setModified(const QString& path, Date when, bool link = false) {
    const double unix = when.toUnix();
    timespec times[2];
    times[0].tv_sec = times[1].tv_sec = static_cast<time_t>(unix);
    times[0].tv_nsec = times[1].tv_nsec = 0;
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, link ? AT_SYMLINK_NOFOLLOW : 0), 0)
        << path.toStdString();
}

void makeSizedFile(const QString& path, qint64 size, Date modified) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(size));  // sparse: the size counts, the disk stays empty
    file.close();
    // Set last, since resizing the file would give it the current time again.
    setModified(path, modified);
}

class DiagnosticLogTest : public ::testing::Test {
protected:
    // Wall time near the real time, so the files this log writes look new to its pruning.
    FakeTime clock{SystemClock::shared().now(), 1000.0};
    TempFolder temp;
    // Built from temp, so it must be declared after it. A test may point it elsewhere, but has to
    // do so before makeLog, which passes the path on.
    QString folder = temp.file(QStringLiteral("Logs/Quillon"));

    std::unique_ptr<DiagnosticLog> makeLog(Json info = Json::object()) {
        return std::make_unique<DiagnosticLog>(folder, clock, std::move(info));
    }
    QString segmentPath(const DiagnosticLog& log, int segment) const {
        return folder + QStringLiteral("/events-%1-%2.jsonl").arg(log.run()).arg(segment);
    }
    std::vector<LogEntry> segment(const DiagnosticLog& log, int number = 0) {
        return entriesIn(segmentPath(log, number));
    }
};

TEST_F(DiagnosticLogTest, RunStartsWithMarkerAndEndsWithNormalExit) {
    auto log = makeLog(Json{{"CFBundleShortVersionString", "1.4.0"}, {"CFBundleVersion", "27"}});
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"))
                    .match(log->run())
                    .hasMatch());
    log->beginRun();
    log->record("todo", "add(_:).saved", logLevel::info, {{"operation", "ABC"}});
    log->drain();

    const QString marker = folder + QStringLiteral("/running.marker");
    EXPECT_EQ(test::readFile(marker), log->run().toUtf8());
    EXPECT_EQ(test::fileMode(marker), 0600);
    EXPECT_EQ(test::fileMode(folder), 0700);
    EXPECT_EQ(test::fileMode(segmentPath(*log, 0)), 0600);

    clock.advance(2.5);
    log->endRun();
    EXPECT_FALSE(QFile::exists(marker));

    const auto entries = segment(*log);
    ASSERT_EQ(story(entries), (std::vector<std::string>{"app/started", "todo/add(_:).saved", "app/normal_exit"}));
    const LogEntry& started = entries[0];
    EXPECT_EQ(started.sequence, 1);
    EXPECT_EQ(started.level, "info");
    EXPECT_EQ(started.run, log->run());
    EXPECT_EQ(started.fields, (LogFields{{"version", "1.4.0"}, {"build", "27"}, {"previous_unclean_exit", "false"}}));
    EXPECT_EQ(entries[1].sequence, 2);
    EXPECT_EQ(entries[1].fields, (LogFields{{"operation", "ABC"}}));
    EXPECT_EQ(entries[2].sequence, 3);
    EXPECT_TRUE(entries[2].fields.empty());
    EXPECT_DOUBLE_EQ(entries[0].uptime, 1000.0);
    EXPECT_DOUBLE_EQ(entries[2].uptime, 1002.5);
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}(Z|[+-]\d\d:\d\d)$)"))
                    .match(entries[2].timestamp)
                    .hasMatch())
        << entries[2].timestamp.toStdString();
    // One compact JSON object per line, ending in a line feed.
    const QByteArray bytes = test::readFile(segmentPath(*log, 0));
    EXPECT_TRUE(bytes.endsWith("}\n"));
    // None of the recorded texts holds a colon or comma followed by a space, so a match could come
    // only from loose formatting.
    EXPECT_FALSE(bytes.contains(": ") || bytes.contains(", "));
}

TEST_F(DiagnosticLogTest, NextRunReportsARunThatEndedWithoutCleanExit) {
    {
        auto crashed = makeLog();
        crashed->beginRun();
        crashed->record("todo", "tick", logLevel::info);
        crashed->drain();
    }  // no endRun: the marker stays, as after a kill
    // The version is a number here rather than a string, and the build is absent; both are
    // reported as unknown.
    auto second = makeLog(Json{{"CFBundleShortVersionString", 3}});
    second->beginRun();
    second->endRun();
    const auto entries = segment(*second);
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries[0].event, "started");
    EXPECT_EQ(entries[0].sequence, 1);
    EXPECT_EQ(entries[0].fields.at("previous_unclean_exit"), "true");
    EXPECT_EQ(entries[0].fields.at("version"), "unknown");
    EXPECT_EQ(entries[0].fields.at("build"), "unknown");

    // The second run ended with endRun, which removed the marker, so the third sees a clean exit.
    auto third = makeLog();
    third->beginRun();
    third->endRun();
    EXPECT_EQ(segment(*third)[0].fields.at("previous_unclean_exit"), "false");
}

TEST(DiagnosticLog, LogWithoutFolderDoesNothing) {
    test::ScopedXdg xdg;
    FakeTime clock;
    // Without a folder these calls must still return normally, and the journal names the reason
    // instead of handing over files.
    DiagnosticLog log(std::nullopt, clock);
    log.beginRun();
    log.record("todo", "add(_:).failed", logLevel::error, {{"error", "emptyTitle"}});
    log.endRun();
    const auto journal = log.journal();
    EXPECT_TRUE(journal.files.empty());
    EXPECT_EQ(journal.issues, std::vector<QString>{"local_logging_unavailable"});

    // The test executable is not inside an installed bundle: the shared log has no folder.
    EXPECT_FALSE(DiagnosticLog::shared().directory().has_value());
    DiagnosticLog::shared().record("todo", "tick", logLevel::info);
    EXPECT_TRUE(QDir(xdg.state()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

// ---- Coalescing of repeated failures

TEST_F(DiagnosticLogTest, RepeatsWithinThirtySecondsAreCountedAndWrittenOnce) {
    auto log = makeLog();
    for (int i = 0; i < 3; ++i) {
        // The three failures come at 1000, 1001 and 1002 s of uptime. The first is written and the
        // other two are counted.
        if (i > 0) clock.advance(1);
        log->record("todo", "add(_:).failed", logLevel::error, {{"error", "storage_query_failed"}, {"operation", "x"}});
    }
    // Built from the clock as it stands at the third failure, giving the text that the summary
    // entry should carry as its own timestamp.
    const QString thirdTimestamp = LogEntry::make({{}, {}, {}, {}, {clock.now(), clock.uptime()}}, {}, 0).timestamp;
    log->drain();
    EXPECT_EQ(segment(*log).size(), 1u) << "repeats are only counted until the next written record";

    // A record of another kind makes the log write the pending count first, so the summary comes
    // before it and takes the lower sequence number.
    log->record("todo", "tick", logLevel::info);
    log->drain();
    const auto entries = segment(*log);
    ASSERT_EQ(story(entries),
              (std::vector<std::string>{"todo/add(_:).failed", "todo/add(_:).failed.repeated", "todo/tick"}));
    EXPECT_EQ(entries[0].sequence, 1);
    EXPECT_EQ(entries[1].sequence, 2);
    EXPECT_EQ(entries[2].sequence, 3);
    EXPECT_EQ(entries[1].level, "error");
    // The fields of the failure are kept, and repeat_count leaves out the first one, already
    // written: 3 - 1 = 2.
    EXPECT_EQ(entries[1].fields,
              (LogFields{{"error", "storage_query_failed"}, {"operation", "x"}, {"repeat_count", "2"}}));
    EXPECT_DOUBLE_EQ(entries[1].uptime, 1002.0);
    EXPECT_EQ(entries[1].timestamp, thirdTimestamp);
}

TEST_F(DiagnosticLogTest, WindowRunsFromTheLastWrittenFailure) {
    auto log = makeLog();
    for (int i = 0; i < 4; ++i) {  // at 0, 10, 20 and 30 s
        if (i > 0) clock.advance(10);
        // The failures at 10 and 20 s are counted. The one at 30 s is written again, because the
        // window is measured from the first written failure and repeats do not extend it; exactly
        // 30 s is already outside.
        log->record("sound", "playback.failed", logLevel::warning, {{"error", "POSIX:2"}});
    }
    log->endRun();
    const auto entries = segment(*log);
    ASSERT_EQ(story(entries), (std::vector<std::string>{"sound/playback.failed", "sound/playback.failed.repeated",
                                                        "sound/playback.failed", "app/normal_exit"}));
    EXPECT_EQ(entries[1].fields.at("repeat_count"), "2");
    // The summary is written when the fourth failure arrives at 1030 s, but it carries the time of
    // the last counted repeat, 1000 + 20.
    EXPECT_DOUBLE_EQ(entries[1].uptime, 1020.0);
}

TEST_F(DiagnosticLogTest, DifferentFailuresAndNonFailuresEndTheCount) {
    auto log = makeLog();
    // Same module and event, another error: both written, the first one's repeats before the second.
    log->record("todo", "save.failed", logLevel::error, {{"error", "POSIX:28"}});
    log->record("todo", "save.failed", logLevel::error, {{"error", "POSIX:28"}});
    log->record("todo", "save.failed", logLevel::error, {{"error", "POSIX:13"}});
    // Any level other than warning or error clears the failure: the same failure is written again.
    log->record("todo", "note", QStringLiteral("debug"));
    log->record("todo", "save.failed", logLevel::error, {{"error", "POSIX:13"}});
    // A repeat pending at the end of the run is written by endRun.
    log->record("todo", "save.failed", logLevel::error, {{"error", "POSIX:13"}});
    log->endRun();
    const auto entries = segment(*log);
    ASSERT_EQ(story(entries), (std::vector<std::string>{"todo/save.failed", "todo/save.failed.repeated",
                                                        "todo/save.failed", "todo/note", "todo/save.failed",
                                                        "todo/save.failed.repeated", "app/normal_exit"}));
    EXPECT_EQ(entries[1].fields.at("error"), "POSIX:28");
    EXPECT_EQ(entries[2].fields.at("error"), "POSIX:13");
    EXPECT_EQ(entries[5].fields.at("repeat_count"), "1");
    // Counted repeats take no sequence number of their own, and their summary gets one when it is
    // written, so the seven entries run from 1 to 7 with no gap.
    for (std::size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(entries[i].sequence, static_cast<qint64>(i + 1));
}

TEST_F(DiagnosticLogTest, SettingTheClockBackDoesNotSwallowRepeats) {
    auto log = makeLog();
    log->record("system", "sample.failed", logLevel::error, {{"error", "POSIX:5"}});
    clock.setNow(clock.now().addingSeconds(-3 * 3600));  // the user sets the clock back three hours
    // Uptime is now 31 s past the first failure, so the window is over and the next one is
    // written. Measured by wall time, it would seem to lie almost three hours before the first and
    // could be taken for a repeat.
    clock.advance(31);
    log->record("system", "sample.failed", logLevel::error, {{"error", "POSIX:5"}});
    // And a clock set forward does not break up a burst.
    clock.setNow(clock.now().addingSeconds(2 * 3600));
    // Just 1 s of uptime passes while the wall time jumps two hours, so the third failure is
    // counted as a repeat.
    clock.advance(1);
    log->record("system", "sample.failed", logLevel::error, {{"error", "POSIX:5"}});
    log->endRun();
    EXPECT_EQ(story(segment(*log)),
              (std::vector<std::string>{"system/sample.failed", "system/sample.failed",
                                        "system/sample.failed.repeated", "app/normal_exit"}));
}

TEST_F(DiagnosticLogTest, FailuresWhosePartsJoinToTheSameTextStayApart) {
    auto log = makeLog();
    // Joined without a separator, ab and c.failed give the same text as a and bc.failed, and
    // x.failed with error 1 the same as x.failed1. Four written entries show that the parts are
    // compared separately.
    log->record("ab", "c.failed", logLevel::error);
    log->record("a", "bc.failed", logLevel::error);
    log->record("a", "x.failed", logLevel::error, {{"error", "1"}});
    log->record("a", "x.failed1", logLevel::error);
    log->drain();
    EXPECT_EQ(story(segment(*log)),
              (std::vector<std::string>{"ab/c.failed", "a/bc.failed", "a/x.failed", "a/x.failed1"}));
}

TEST_F(DiagnosticLogTest, RecordsFromManyThreadsAreNumberedWithoutGaps) {
    auto log = makeLog();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&log, t] {
            for (int i = 0; i < 250; ++i) log->record("thread", QString::number(t), logLevel::info, {{"i", QString::number(i)}});
        });
    }
    // Every thread must have handed in its records before drain, or some could still be missing
    // from the file.
    for (auto& thread : threads) thread.join();
    log->drain();
    const auto entries = segment(*log);
    // Also proves that the 1000 short lines fit in segment 0, the one file read here.
    ASSERT_EQ(entries.size(), 1000u);
    std::map<QString, int> next;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].sequence, static_cast<qint64>(i + 1));
        // Each thread's records keep their own order.
        EXPECT_EQ(entries[i].fields.at("i"), QString::number(next[entries[i].event]++));
    }
}

// ---- Segments and pruning

TEST_F(DiagnosticLogTest, LineThatDoesNotFitMovesWholeToTheNextSegment) {
    auto log = makeLog();
    log->record("big", "one", logLevel::info, {{"pad", QString(261800, QLatin1Char('a'))}});
    log->drain();
    const qint64 firstSize = QFileInfo(segmentPath(*log, 0)).size();
    ASSERT_GT(firstSize, 261800);
    // Leaves at least 100 bytes free below 262144, so segment 0 is nearly full but has not gone
    // over.
    ASSERT_LE(firstSize, 262144 - 100);

    // The line carries 100 bytes of padding besides its other keys, too much for the room left, so
    // it opens segment 1 and is not split.
    log->record("small", "two", logLevel::info, {{"pad", QString(100, QLatin1Char('b'))}});  // ~200 bytes
    // This line is longer than the segment limit. It is still written complete, alone in segment
    // 2, and the next record goes to segment 3.
    log->record("huge", "three", logLevel::info, {{"pad", QString(300000, QLatin1Char('c'))}});
    log->record("small", "four", logLevel::info);
    log->drain();

    EXPECT_EQ(QFileInfo(segmentPath(*log, 0)).size(), firstSize);
    EXPECT_EQ(story(segment(*log, 1)), std::vector<std::string>{"small/two"});
    const auto huge = segment(*log, 2);
    ASSERT_EQ(story(huge), std::vector<std::string>{"huge/three"});
    EXPECT_EQ(huge[0].fields.at("pad").size(), 300000);
    EXPECT_EQ(story(segment(*log, 3)), std::vector<std::string>{"small/four"});
}

TEST_F(DiagnosticLogTest, PruningDeletesOldSegmentsThenTheOldestBeyondTenMebibytes) {
    ASSERT_TRUE(QDir().mkpath(folder));
    const Date now = clock.now();
    auto present = [this] {
        QStringList names = QDir(folder).entryList(QDir::Files);
        names.sort();
        return names;
    };
    auto log = makeLog();
    const QString own = QFileInfo(segmentPath(*log, 0)).fileName();

    // Age: a segment older than seven days goes after the next write, one just younger stays.
    makeSizedFile(folder + "/events-AGED-0.jsonl", 10, now.addingSeconds(-604801));
    // Seven days are 604800 s. The file above is one second past that and goes; this one is 800 s
    // short of it and stays.
    makeSizedFile(folder + "/events-WEEK-0.jsonl", 10, now.addingSeconds(-604000));
    log->record("todo", "tick", logLevel::info);
    log->drain();
    EXPECT_EQ(present(), (QStringList{own, "events-WEEK-0.jsonl"}));

    // Size: eleven 1 MiB segments of an earlier run, one hour apart. The oldest files go,
    // oldest first, until the folder holds at most 10 MiB.
    for (int i = 0; i < 11; ++i) {
        makeSizedFile(folder + QStringLiteral("/events-EARLIER-%1.jsonl").arg(i), kMiB, now.addingSeconds(-3600.0 * (11 - i)));
    }
    log->record("todo", "tick", logLevel::info);
    log->drain();
    QStringList expected{own};
    // Eleven files of 1 MiB plus the log's own come to more than 10 MiB. Removing file 0 leaves 10
    // MiB plus the log's own bytes, still too much, so file 1 goes as well. The WEEK file is older
    // than all of them and goes too.
    for (int i = 2; i < 11; ++i) expected << QStringLiteral("events-EARLIER-%1.jsonl").arg(i);
    expected.sort();
    EXPECT_EQ(present(), expected);
}

TEST_F(DiagnosticLogTest, OnlyRegularSegmentFilesAreListedPrunedOrCollected) {
    ASSERT_TRUE(QDir().mkpath(folder + "/events-folder.jsonl"));
    // Thirty days is well past the age limit, and the 20 MiB sizes below are past the size limit,
    // so a file wrongly taken for a segment would be deleted.
    const Date old = clock.now().addingSeconds(-30 * 86400.0);
    const QString outside = temp.file("outside.jsonl");
    makeSizedFile(outside, 20 * kMiB, old);
    ASSERT_EQ(::symlink(QFile::encodeName(outside).constData(), QFile::encodeName(folder + "/events-link.jsonl").constData()), 0);
    // The last argument dates the link itself; otherwise the target would be changed and the link
    // would look new.
    setModified(folder + "/events-link.jsonl", old, true);
    const QStringList strangers{"events-x.json", "events-y.jsonl.bak", "notes.jsonl", "running.marker.old"};
    for (const QString& name : strangers) makeSizedFile(folder + "/" + name, 20 * kMiB, old);
    setModified(folder + "/events-folder.jsonl", old);

    auto log = makeLog();
    log->record("todo", "tick", logLevel::info);
    // journal is called without drain, so it must itself see to it that the record above is in the
    // file.
    const auto journal = log->journal();

    for (const QString& name : strangers) EXPECT_TRUE(QFileInfo::exists(folder + "/" + name)) << name.toStdString();
    EXPECT_TRUE(QFileInfo(folder + "/events-folder.jsonl").isDir());
    EXPECT_TRUE(QFileInfo(folder + "/events-link.jsonl").isSymLink());
    EXPECT_TRUE(QFileInfo::exists(outside));
    ASSERT_EQ(journal.files.size(), 1u);
    EXPECT_EQ(journal.files.begin()->first, QFileInfo(segmentPath(*log, 0)).fileName());
    EXPECT_TRUE(journal.issues.empty());
}

TEST_F(DiagnosticLogTest, JournalFlushesRepeatsAndHandsOverEverySegment) {
    ASSERT_TRUE(QDir().mkpath(folder));
    test::writeFile(folder + "/events-EARLIER-0.jsonl", "{\"torn\":");
    auto log = makeLog();
    log->record("todo", "save.failed", logLevel::error, {{"error", "corrupt_data"}});
    log->record("todo", "save.failed", logLevel::error, {{"error", "corrupt_data"}});
    const auto journal = log->journal();
    ASSERT_EQ(journal.files.size(), 2u);
    // The cut-off line of the earlier run is handed over byte for byte, without being parsed or
    // repaired.
    EXPECT_EQ(journal.files.at("events-EARLIER-0.jsonl"), QByteArray("{\"torn\":"));
    const QByteArray own = journal.files.at(QFileInfo(segmentPath(*log, 0)).fileName());
    EXPECT_EQ(own, test::readFile(segmentPath(*log, 0)));
    EXPECT_TRUE(own.contains("save.failed.repeated"));
    EXPECT_TRUE(journal.issues.empty());
}

// The disk fills up in the middle of a record: that record is lost, but the bytes it
// left are cut off again, so the next record is a whole line of its own.
TEST_F(DiagnosticLogTest, AWriteThatStopsPartWayLeavesOnlyWholeLines) {
    test::SmallFileSystem disk;
    SCOPED_TRACE(disk.kind());
    folder = disk.path() + QStringLiteral("/Logs/Quillon");
    auto log = makeLog();
    log->record("todo", "before", logLevel::info);
    log->drain();
    const qint64 before = QFileInfo(segmentPath(*log, 0)).size();
    ASSERT_GT(before, 0);

    disk.fill(before);
    log->record("todo", "cut", logLevel::info, {{"pad", QString(10000, QLatin1Char('x'))}});
    log->drain();
    disk.release();
    log->record("todo", "after", logLevel::info);
    log->drain();

    std::vector<LogEntry> all;
    // All segments are read in name order, so the check does not depend on whether the later
    // record went to the same file or a new one.
    for (const QString& name : QDir(folder).entryList({QStringLiteral("events-*.jsonl")}, QDir::Files, QDir::Name)) {
        const QByteArray bytes = test::readFile(folder + QLatin1Char('/') + name);
        EXPECT_TRUE(bytes.endsWith('\n')) << name.toStdString();
        for (const LogEntry& entry : entriesIn(folder + QLatin1Char('/') + name)) all.push_back(entry);
    }
    EXPECT_EQ(story(all), (std::vector<std::string>{"todo/before", "todo/after"}));
    // The lost record is still reported as an issue in the journal, even though the later write
    // succeeded.
    EXPECT_EQ(log->journal().issues, std::vector<QString>{"some_log_writes_failed"});
}

TEST_F(DiagnosticLogTest, FailedWritesAreSwallowedAndSurfaceOnlyInTheJournal) {
    test::writeFile(temp.file("blocker"), "not a folder");
    // The path runs through a regular file, so the folder cannot be created and the writes fail.
    folder = temp.file("blocker/Logs");
    auto log = makeLog();
    log->beginRun();
    log->record("todo", "tick", logLevel::info);
    const auto journal = log->journal();
    EXPECT_TRUE(journal.files.empty());
    EXPECT_EQ(journal.issues, (std::vector<QString>{"log_collection_failed", "some_log_writes_failed"}));
    log->endRun();  // still returns; nothing to remove
}

}  // namespace
