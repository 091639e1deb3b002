/*
 * Runs the crash report collector over temporary folders and checks which reports it returns, in
 * which order, and which issues it records. A test plants files with chosen names, ages and
 * headers, adjusts the fixture's sources if needed, then calls collect(). A file that does not
 * qualify is skipped without an issue, while an unreadable or unparsable one, or a folder that
 * cannot be listed, leaves one. Seams let a test change the folder between listing and reading,
 * which makes such races repeatable.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>

#include "diagnostics/CrashReportCollector.h"
#include "tests/support/TempFolders.h"

namespace quillon {
namespace {

// Reports are dated relative to a fixed `now`, so ages are exact to the second.
constexpr double kNowUnix = 1800000000.0;
const Date kCollectedAt = Date::fromUnix(kNowUnix);

// The defaults match the bundle id and process name set up in the fixture, so a test changes one
// argument to make a report foreign. The text ends in "}", which tests replace to add further
// keys.
QByteArray header(const char* app = "QuillonTodo", const char* bundle = "app.quillon.todo") {
    return QByteArray("{\"app_name\":\"") + app + "\",\"bundleID\":\"" + bundle + "\"}";
}

class CrashReportCollectorTest : public ::testing::Test {
protected:
    CrashReportCollectorTest() {
        folder = temp.file(QStringLiteral("crashes"));
        QDir().mkpath(folder);
        sources.crashDirectories = {folder};
        sources.bundleID = QStringLiteral("app.quillon.todo");
        sources.processNames = {QStringLiteral("QuillonTodo")};
    }

    // A report file `ageSeconds` old: the header line, then filler up to `size` bytes.
    QString plant(const QString& name, double ageSeconds, qint64 size = 0, const QByteArray& first = header(),
                  const QString& in = {}) {
        const QString path = (in.isEmpty() ? folder : in) + QLatin1Char('/') + name;
        QByteArray bytes = first + "\n";
        // The header and its line feed count towards the size, so a file padded here is exactly
        // `size` bytes long, and the default of 0 adds no filler. The size limit tests depend on
        // this to the byte.
        if (size > bytes.size()) bytes.append(QByteArray(size - bytes.size(), 'x'));
        test::writeFile(path, bytes);
        // The age is set last because writing the file gives it a modification time from the real
        // clock.
        setAge(path, ageSeconds);
        return path;
    }

    static void setAge(const QString& path, double ageSeconds) {
        const double when = kNowUnix - ageSeconds;
        struct timespec times[2];
        times[0].tv_sec = times[1].tv_sec = time_t(when);
        times[0].tv_nsec = times[1].tv_nsec = long((when - double(time_t(when))) * 1e9);
        ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
    }

    // Passes the fixed collection time, so that the ages set by plant() are the ones the collector
    // measures, and fills `issues` as a side effect.
    std::vector<QByteArray> collect(const CrashReportCollectorSeams& seams = {}) {
        return collectCrashReports(sources, issues, kCollectedAt, seams);
    }

    test::TempFolder temp;
    QString folder;
    DiagnosticExportSources sources;
    std::vector<QString> issues;
};

TEST_F(CrashReportCollectorTest, TakesTheThreeNewestOfFiveInOrder) {
    // A fourth report would bring the total to 4 MiB, still under the 5 MiB limit, so it is the
    // count of three that ends the list. Number 0 is the newest at 1000 s, and the "n" key shows
    // which file came back at which place.
    const qint64 mebibyte = 1048576;
    for (int i = 0; i < 5; ++i)
        plant(QStringLiteral("QuillonTodo-2027-01-1%1.ips").arg(i), 1000.0 * (i + 1), mebibyte,
              header().replace("}", QStringLiteral(",\"n\":\"%1\"}").arg(i).toUtf8()));
    const std::vector<QByteArray> reports = collect();
    ASSERT_EQ(reports.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(reports[i].size(), mebibyte);
        EXPECT_TRUE(reports[i].startsWith(header().replace("}", QStringLiteral(",\"n\":\"%1\"}").arg(i).toUtf8())));
    }
    EXPECT_TRUE(issues.empty());
}

TEST_F(CrashReportCollectorTest, StopsBeforePassingFiveMebibytesInAll) {
    // Each file is exactly 2 MiB, the largest size still taken. Two make 4 MiB; a third would make
    // 6 MiB and pass the limit of 5 MiB, so it is left out without an issue.
    for (int i = 0; i < 3; ++i) plant(QStringLiteral("QuillonTodo-%1.ips").arg(i), 10.0 * (i + 1), 2097152);
    const std::vector<QByteArray> reports = collect();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].size(), 2097152);
    EXPECT_TRUE(issues.empty());
}

TEST_F(CrashReportCollectorTest, SkipsWithoutIssueWhatIsNotThisAppsRecentReport) {
    plant(QStringLiteral("QuillonTodo-big.ips"), 10, 2097153);                     // one byte too large
    plant(QStringLiteral("QuillonTodo-old.ips"), 604801);                          // 7 days and 1 s
    plant(QStringLiteral("QuillonTodo-bundle.ips"), 10, 0, header("QuillonTodo", "other.bundle"));
    plant(QStringLiteral("QuillonTodo-nobundle.ips"), 10, 0, R"({"app_name":"QuillonTodo"})");
    plant(QStringLiteral("QuillonTodo-app.ips"), 10, 0, header("Other"));
    plant(QStringLiteral("QuillonTodo-array.ips"), 10, 0, "[1,2]");
    plant(QStringLiteral("QuillonTodo.ips"), 10);                                  // no "-" after the name
    plant(QStringLiteral("QuillonTodo-x.IPS"), 10);                                // extension case
    plant(QStringLiteral("Other-1.ips"), 10);                                      // another process
    plant(QStringLiteral("QuillonTodo-empty.ips"), 10, 0, "");                     // only a line feed
    QDir().mkpath(folder + QStringLiteral("/QuillonTodo-folder.ips"));
    // The link's target has a valid header and a recent date but a name that does not match, so it
    // could only be returned through the link.
    ASSERT_EQ(symlink(QFile::encodeName(plant(QStringLiteral("elsewhere"), 10)).constData(),
                      QFile::encodeName(folder + QStringLiteral("/QuillonTodo-link.ips")).constData()),
              0);
    EXPECT_TRUE(collect().empty());
    EXPECT_TRUE(issues.empty());
}

TEST_F(CrashReportCollectorTest, AReportExactlySevenDaysOldIsStillTaken) {
    // 604,800 s is 7 × 24 × 3600, and the age limit includes it; the skip test above plants a file
    // one second older.
    plant(QStringLiteral("QuillonTodo-edge.ips"), 604800);
    EXPECT_EQ(collect().size(), 1u);
}

TEST_F(CrashReportCollectorTest, ReturnsTheReportUnchanged) {
    const QString path = plant(QStringLiteral("QuillonTodo-1.ips"), 5);
    // The text has no final line feed, so a collector that rebuilt the report line by line and
    // added one would be caught.
    test::writeFile(path, header() + "\n{\"threads\":[]}\nlast line");
    setAge(path, 5);
    const std::vector<QByteArray> reports = collect();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], header() + "\n{\"threads\":[]}\nlast line");
}

TEST_F(CrashReportCollectorTest, AnUnparsableHeaderIsAReadIssueAndTheNextReportStillCounts) {
    // A header nested 100,000 deep is valid JSON but refused like text that is not JSON.
    const QByteArray deep = header().replace("}", ",\"deep\":" + QByteArray(100000, '[') + QByteArray(100000, ']') + "}");
    for (const QByteArray& unparsable : {QByteArray("not json"), deep}) {
        SCOPED_TRACE(unparsable.left(40).toStdString());
        plant(QStringLiteral("QuillonTodo-new.ips"), 5, 0, unparsable);
        plant(QStringLiteral("QuillonTodo-old.ips"), 50);
        // Starts each round with an empty list, so the one expected entry comes from this round's
        // header.
        issues.clear();
        EXPECT_EQ(collect().size(), 1u);
        EXPECT_EQ(issues, std::vector<QString>{crash_issue::readFailed});
    }
}

TEST_F(CrashReportCollectorTest, AnUnreadableReportIsAReadIssue) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "root reads every file";
    }
    const QString path = plant(QStringLiteral("QuillonTodo-locked.ips"), 5);
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0000), 0);
    EXPECT_TRUE(collect().empty());
    EXPECT_EQ(issues, std::vector<QString>{crash_issue::readFailed});
}

TEST_F(CrashReportCollectorTest, AMissingFolderIsQuietAndAnUnlistableOneIsAnIssue) {
    // A file where a folder should be cannot be listed, whoever runs the test.
    const QString notAFolder = temp.file(QStringLiteral("not-a-folder"));
    test::writeFile(notAFolder, "x");
    plant(QStringLiteral("QuillonTodo-first.ips"), 10);
    // The good folder comes last, so both earlier entries must be passed over to reach its report.
    // A single issue in total means that the missing folder added none.
    sources.crashDirectories = {temp.file(QStringLiteral("missing")), notAFolder, folder};
    EXPECT_EQ(collect().size(), 1u);
    EXPECT_EQ(issues, std::vector<QString>{crash_issue::directoryUnavailable});
}

TEST_F(CrashReportCollectorTest, NewestFirstAcrossFolders) {
    const QString second = temp.file(QStringLiteral("second"));
    QDir().mkpath(second);
    plant(QStringLiteral("QuillonTodo-a.ips"), 30, 0, header().replace("}", ",\"n\":\"old\"}"));
    // The newer report lies in the second folder, so plain folder order would return the two the
    // wrong way round.
    plant(QStringLiteral("QuillonTodo-b.ips"), 3, 0, header().replace("}", ",\"n\":\"new\"}"), second);
    sources.crashDirectories = {folder, second};
    const std::vector<QByteArray> reports = collect();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_TRUE(reports[0].contains("\"new\""));
    EXPECT_TRUE(reports[1].contains("\"old\""));
}

TEST_F(CrashReportCollectorTest, AReportRemovedAfterTheListingIsSkippedAndTheRestOfTheFolderStillCounts) {
    const QString gone = plant(QStringLiteral("QuillonTodo-gone.ips"), 5);
    plant(QStringLiteral("QuillonTodo-kept.ips"), 50);
    CrashReportCollectorSeams seams;
    // The real listing is taken before the file is removed, so the names still include one that no
    // longer exists. Sorting it to the front means the collector meets it before the kept report,
    // and a loop that gave up there would return nothing.
    seams.list = [&](const QString& folder) {
        FolderListing listing = listFolder(folder);
        // The removed report is listed first, as if deleted just after readdir saw it.
        std::sort(listing.names.begin(), listing.names.end(),
                  [](const QString& a, const QString& b) { return a.contains("gone") > b.contains("gone"); });
        QFile::remove(gone);
        return listing;
    };
    EXPECT_EQ(collect(seams).size(), 1u);
    EXPECT_TRUE(issues.empty());

    // Removed after the candidates were picked: skipped at opening, quietly, too.
    const QString late = plant(QStringLiteral("QuillonTodo-late.ips"), 1);
    issues.clear();
    CrashReportCollectorSeams removing;
    removing.beforeReading = [&] { QFile::remove(late); };
    EXPECT_EQ(collect(removing).size(), 1u);
    EXPECT_TRUE(issues.empty());
}

TEST_F(CrashReportCollectorTest, AListingThatFailsPartWayMakesTheFolderUnavailable) {
    plant(QStringLiteral("QuillonTodo-a.ips"), 5);
    const QString second = temp.file(QStringLiteral("second"));
    QDir().mkpath(second);
    plant(QStringLiteral("QuillonTodo-b.ips"), 5, 0, header(), second);
    sources.crashDirectories = {folder, second};
    CrashReportCollectorSeams seams;
    seams.list = [&](const QString& path) {
        // The listed name belongs to a real, acceptable report, so using the half listing would
        // give two reports instead of one.
        if (path == folder) return FolderListing{{QStringLiteral("QuillonTodo-a.ips")}, EIO};
        return listFolder(path);
    };
    // The first folder's half listing is not used; the second folder still counts.
    const std::vector<QByteArray> reports = collect(seams);
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_EQ(issues, std::vector<QString>{crash_issue::directoryUnavailable});
}

TEST_F(CrashReportCollectorTest, APipePutInAReportsPlaceIsNeitherWaitedForNorRead) {
    const QString swapped = plant(QStringLiteral("QuillonTodo-swapped.ips"), 5);
    plant(QStringLiteral("QuillonTodo-real.ips"), 50);
    CrashReportCollectorSeams seams;
    // The swap happens after the candidates were picked, so the checks made while listing saw a
    // regular file; only a check at opening can notice the pipe. The older report must still come
    // back.
    seams.beforeReading = [&] {
        // Replaced by a FIFO no one writes to: a blocking open would wait for ever.
        ASSERT_TRUE(QFile::remove(swapped));
        ASSERT_EQ(mkfifo(QFile::encodeName(swapped).constData(), 0600), 0);
    };
    const std::vector<QByteArray> reports = collect(seams);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(issues.empty());
}

TEST(CrashReportFolderListingTest, ListsEveryEntryWithHiddenOnesAndReportsAMissingFolder) {
    test::TempFolder temp;
    test::writeFile(temp.file(QStringLiteral(".hidden")), "x");
    test::writeFile(temp.file(QStringLiteral("shown")), "x");
    FolderListing listing = listFolder(temp.path());
    // Directory order is not fixed, so the names are sorted before comparing. The exact match also
    // shows that "." and ".." are left out.
    std::sort(listing.names.begin(), listing.names.end());
    EXPECT_EQ(listing.error, 0);
    EXPECT_EQ(listing.names, (std::vector<QString>{QStringLiteral(".hidden"), QStringLiteral("shown")}));
    EXPECT_EQ(listFolder(temp.file(QStringLiteral("missing"))).error, ENOENT);
}

}  // namespace
}  // namespace quillon
