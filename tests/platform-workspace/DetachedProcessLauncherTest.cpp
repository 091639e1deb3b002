// Real child processes: what their exit tells the app, and what they inherit.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <optional>
#include <sys/stat.h>

#include "platform/workspace/DetachedProcessLauncher.h"
#include "tests/support/StartedLikeTheApp.h"
#include "tests/support/TempFolders.h"

namespace quillon::test {
namespace {

using namespace std::chrono_literals;

std::optional<bool> run(ProcessLauncher& launcher, const LaunchCommand& command, qint64* elapsed = nullptr) {
    std::optional<bool> answer;
    QElapsedTimer clock;
    clock.start();
    launcher.start(command, [&](bool started) { answer = started; });
    QDeadlineTimer deadline(10000);
    while (!answer && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    if (elapsed) *elapsed = clock.elapsed();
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

TEST(DetachedProcessLauncher, AProgramStillRunningAfterTheGracePeriodHasStarted) {
    DetachedProcessLauncher launcher(100ms);
    qint64 elapsed = 0;
    EXPECT_EQ(run(launcher, shell(QStringLiteral("sleep 3")), &elapsed), true);
    EXPECT_LT(elapsed, 2500);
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
