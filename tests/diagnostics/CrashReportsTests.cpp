/*
 * Starts the crash probe as a child process, lets it die of a signal and reads the report it
 * leaves behind. The fixture puts one marker into the environment, start() passes a second one as
 * an argument, and both must be missing from the report. A test waits for the child with
 * endingSignal() before it opens the report folder, then checks the contents, mostly through
 * expectPrivateReport(). The last test hands the same folder to the diagnostic exporter and
 * expects the report unchanged in the zip.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <cstring>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include "core/environment/AppEnvironment.h"
#include "core/log/DiagnosticLog.h"
#include "diagnostics/CrashReportCollector.h"
#include "diagnostics/DiagnosticExporter.h"
#include "diagnostics/DiagnosticIdentity.h"
#include "platform/foundation/Json.h"
#include "tests/diagnostics/ZipReading.h"
#include "tests/support/TempFolders.h"

extern char** environ;

namespace quillon {
namespace {

const QByteArray kSecret = "QSECRET-ENV-4411";
const QByteArray kArgument = "QSECRET-ARG-9152";

// The crash probe as a real child process with the test's XDG folders and a secret in
// its environment; its crash reports are read back from the folder the app uses.
class CrashReportsTest : public ::testing::Test {
protected:
    CrashReportsTest() { qputenv("QUILLON_PROBE_SECRET", kSecret); }
    ~CrashReportsTest() override { qunsetenv("QUILLON_PROBE_SECRET"); }

    // The probe's bundle-less environment, read from the XDG folders as the probe reads them.
    AppEnvironment environment() const { return AppEnvironment(Json::object(), LibraryFolders::fromXdg()); }
    QString folder() const { return DiagnosticIdentity::crashReportFolder(environment()); }

    // Starts the probe; with "wait" it returns once the handlers are installed.
    pid_t start(const char* mode) {
        int ready[2];
        EXPECT_EQ(pipe(ready), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ready[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, ready[0]);
        std::string argument = kArgument.toStdString();
        char* argv[] = {const_cast<char*>(QUILLON_CRASH_PROBE), const_cast<char*>(mode), argument.data(), nullptr};
        pid_t pid = -1;
        EXPECT_EQ(posix_spawn(&pid, QUILLON_CRASH_PROBE, &actions, nullptr, argv, environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        // The parent gives up its copy of the write end. Otherwise the read below would block for
        // ever if the probe died before writing, since the pipe would never reach its end.
        close(ready[1]);
        // Only a probe in "wait" mode is killed from outside. A signal sent before its handlers
        // are in place would end it without a report, so start() must not return earlier.
        if (std::strcmp(mode, "wait") == 0) {
            char line[16] = {};
            EXPECT_GT(read(ready[0], line, sizeof line - 1), 0) << "the probe never got ready";
            EXPECT_TRUE(QByteArray(line).startsWith("ready"));
        }
        close(ready[0]);
        return pid;
    }

    // The signal that ended the child, or 0 when it exited.
    static int endingSignal(pid_t pid) {
        int status = 0;
        // Blocks until the child has ended, so callers read the report folder only when the probe
        // can no longer write to it.
        EXPECT_EQ(waitpid(pid, &status, 0), pid);
        // No signal has the number 0, so a probe that exits normally fails the callers'
        // comparisons.
        return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }

    // Hidden files are listed too, so that a leftover dot file would break the count of one.
    QStringList reports() const { return QDir(folder()).entryList(QDir::Files | QDir::Hidden); }
    QByteArray onlyReport() const {
        const QStringList names = reports();
        EXPECT_EQ(names.size(), 1) << names.join(' ').toStdString();
        return names.isEmpty() ? QByteArray() : test::readFile(folder() + QLatin1Char('/') + names.first());
    }

    // The report names this app and nothing about the user or the process's inputs.
    void expectPrivateReport(const QByteArray& report, const char* signal) {
        const QList<QByteArray> lines = report.split('\n');
        ASSERT_GE(lines.size(), 3);
        const std::optional<Json> header = json::parse(lines[0]);
        ASSERT_TRUE(header && header->is_object()) << lines[0].toStdString();
        EXPECT_EQ((*header)["app_name"], "QuillonTodo");
        EXPECT_EQ(json::text((*header)["bundleID"].get<std::string>()),
                  DiagnosticIdentity::bundleIdentifier(Json::object(), AppEnvironment::Channel::development));
        const std::optional<Json> incident = json::parse(lines[1]);
        ASSERT_TRUE(incident && incident->is_object()) << lines[1].toStdString();
        EXPECT_EQ((*incident)["signal"], signal);
        EXPECT_TRUE(report.contains("\nbacktrace:\n#00 "));
        EXPECT_FALSE(report.contains(kSecret));
        EXPECT_FALSE(report.contains(kArgument));
        EXPECT_FALSE(report.contains(qgetenv("HOME")));
        EXPECT_FALSE(report.contains(QFile::encodeName(xdg.root())));
        // Frames name their object by its file name alone.
        for (const QByteArray& line : report.split('\n').mid(3)) {
            if (!line.isEmpty()) {
                EXPECT_FALSE(line.contains('/')) << line.toStdString();
            }
        }
    }

    test::ScopedXdg xdg;
};

TEST_F(CrashReportsTest, AKilledProcessLeavesOnePrivateReportAndStillDiesOfTheSignal) {
    const pid_t pid = start("wait");
    ASSERT_EQ(kill(pid, SIGSEGV), 0);
    EXPECT_EQ(endingSignal(pid), SIGSEGV);

    const QStringList names = reports();
    ASSERT_EQ(names.size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^QuillonTodo-\\d{4}-\\d\\d-\\d\\d-\\d{6}\\.ips$"))
                    .match(names.first())
                    .hasMatch())
        << names.first().toStdString();
    EXPECT_EQ(test::fileMode(folder() + QLatin1Char('/') + names.first()), 0600);
    EXPECT_EQ(test::fileMode(folder()), 0700);
    expectPrivateReport(onlyReport(), "SIGSEGV");
}

TEST_F(CrashReportsTest, ARealFaultNamesItsAddressAndTheProgramInTheBacktrace) {
    EXPECT_EQ(endingSignal(start("segv")), SIGSEGV);
    const QByteArray report = onlyReport();
    expectPrivateReport(report, "SIGSEGV");
    EXPECT_EQ((*json::parse(report.split('\n')[1]))["address"], "0x10");
    EXPECT_TRUE(report.contains("crash_probe+0x")) << report.toStdString();
}

TEST_F(CrashReportsTest, AnUncaughtExceptionLeavesOneReportOfTheTermination) {
    // Termination ends in abort(), so the child dies of SIGABRT. The cause on the incident line
    // names the termination behind that signal, and onlyReport() makes sure that the two stages
    // leave one file between them.
    EXPECT_EQ(endingSignal(start("terminate")), SIGABRT);
    const QByteArray report = onlyReport();
    expectPrivateReport(report, "SIGABRT");
    EXPECT_EQ((*json::parse(report.split('\n')[1]))["cause"], "terminate");
}

TEST_F(CrashReportsTest, TheNextExportCarriesTheReport) {
    const pid_t pid = start("wait");
    ASSERT_EQ(kill(pid, SIGBUS), 0);
    EXPECT_EQ(endingSignal(pid), SIGBUS);
    const QByteArray report = onlyReport();

    DiagnosticExportSources sources;
    sources.dataDirectory = xdg.data();
    sources.crashDirectories = {folder()};
    // This must equal the bundle id in the probe's header: the collector skips reports of another
    // bundle without an issue, and the count below would be 0.
    sources.bundleID = DiagnosticIdentity::bundleIdentifier(Json::object(), AppEnvironment::Channel::development);
    sources.processNames = DiagnosticIdentity::processNames();
    DiagnosticLog log(std::nullopt);
    const QString zip = xdg.root() + QStringLiteral("/out.zip");
    // The export is dated by the real clock because the probe's report was written just now; a
    // fixed time could place it outside the age limit.
    const DiagnosticExportResult result = DiagnosticExporter(xdg.root())
        .exportTo(zip, DiagnosticSnapshot(), log, sources, true, Date::fromDateTime(QDateTime::currentDateTime()));
    EXPECT_EQ(result.crashReportCount, 1);
    EXPECT_EQ(test::readZip(zip).at(QStringLiteral("皮瑞菜单-Diagnostics/crashes/report-1.ips")).bytes, report);
}

}  // namespace
}  // namespace quillon
