// Real child processes: what their exit tells the app, and what they inherit.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <csignal>
#include <optional>
#include <sys/stat.h>

#include "platform/workspace/DetachedProcessLauncher.h"
#include "tests/support/StartedLikeTheApp.h"
#include "tests/support/TempFolders.h"

namespace quillon::test {
namespace {

using namespace std::chrono_literals;

// The launcher's answer, waited for up to ten seconds.
std::optional<bool> run(ProcessLauncher& launcher, const LaunchCommand& command) {
    std::optional<bool> answer;
    launcher.start(command, [&](bool started) { answer = started; });
    QDeadlineTimer deadline(10000);
    while (!answer && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    return answer;
}

LaunchCommand shell(const QString& script, const QString& directory = {}) {
    return {QStringLiteral("sh"), {QStringLiteral("-c"), script}, directory};
}

TEST(DetachedProcessLauncher, AnOpenersExitStatusDecides) {
    // A long grace period: each of these ends well before it.
    DetachedProcessLauncher launcher(10s);
    EXPECT_EQ(run(launcher, shell(QStringLiteral("exit 0"))), true);
    EXPECT_EQ(run(launcher, shell(QStringLiteral("exit 4"))), false);
    EXPECT_EQ(run(launcher, shell(QStringLiteral("kill -9 $$"))), false);
    EXPECT_EQ(run(launcher, {QStringLiteral("quillon-no-such-program"), {}, {}}), false);
    EXPECT_EQ(run(launcher, shell(QStringLiteral("exit 0"), QStringLiteral("/nonexistent/folder"))), false);
}

// The answer comes once the grace period is over, not when the program ends: a program
// that runs a minute is answered for within the ten seconds run() waits, however busy
// the machine.
TEST(DetachedProcessLauncher, AProgramStillRunningAfterTheGracePeriodHasStarted) {
    TempFolder folder;
    const QString pidFile = folder.file(QStringLiteral("pid"));
    DetachedProcessLauncher launcher(100ms);
    EXPECT_EQ(run(launcher, shell(QStringLiteral("echo $$ >'%1'; exec sleep 60").arg(pidFile))), true)
        << "no answer while the program ran";
    const pid_t program = readFile(pidFile).trimmed().toInt();
    if (program > 0) ::kill(program, SIGTERM);
}

TEST(DetachedProcessLauncher, ProgramsGetTheUmaskAndEnvironmentTheAppStartedWith) {
    TempFolder folder;
    std::optional<bool> answer;
    QByteArray expectedPlatform;
    {
        const StartedLikeTheApp started;
        expectedPlatform = started.expectedPlatform();

        DetachedProcessLauncher launcher(10s);
        answer = run(launcher, shell(QStringLiteral("{ umask; echo \"$QUILLON_LAUNCH_PROBE\"; echo \"${QT_QPA_PLATFORM-unset}\"; } > report; "
                                                    "touch made"),
                                     folder.path()));
    }

    ASSERT_EQ(answer, true);
    EXPECT_EQ(readFile(folder.file(QStringLiteral("report"))), "0022\nas started\n" + expectedPlatform + "\n");
    EXPECT_EQ(fileMode(folder.file(QStringLiteral("made"))), 0644);
}

}  // namespace
}  // namespace quillon::test
