// Launching through the real workspace and real child processes: a browser entry
// that wraps a shell, an opener that fails, and what started programs inherit.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <sys/stat.h>

#include "PanelFixture.h"
#include "platform/workspace/DesktopWorkspace.h"
#include "platform/workspace/DetachedProcessLauncher.h"
#include "tests/support/StartedLikeTheApp.h"
#include "ui-kit/toast/PanelToastButton.h"
#include "ui-kit/toast/PanelToastLabel.h"

namespace quillon::test {
namespace {

using namespace std::chrono_literals;

// Returns in silence when the 10 seconds run out, so callers must assert the awaited result
// afterwards. Events are processed between checks, which lets results delivered through the event
// loop arrive; a plain sleep would hold them back.
void waitUntil(const std::function<bool()>& condition) {
    QDeadlineTimer deadline(10000);
    while (!condition() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
}

// Without the owner's execute bit a PATH lookup would pass over the script and could reach the
// system's program of the same name. Writing to the same path again swaps the behaviour in the
// middle of a test.
QString writeScript(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    writeFile(path, "#!/bin/sh\n" + text);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// A store over the real desktop workspace, on temporary application folders, whose
// programs are looked up first in a folder of the test's own stand-ins (xdg-open).
class RealLaunchTest : public PanelFixture {
protected:
    QString bin = folder.file(QStringLiteral("bin"));
    ApplicationFolders folders{folder.file(QStringLiteral("data")), {folder.file(QStringLiteral("system"))},
                               folder.file(QStringLiteral("config")), {}, {QStringLiteral("GNOME")}, QStringLiteral("en_US")};
    std::optional<LaunchEnvironment> environment;
    DetachedProcessLauncher launcher{10s, [this] {
        LaunchEnvironment launch = environment.value_or(LaunchEnvironment::original());
        launch.variables.removeIf([](const QByteArray& variable) { return variable.startsWith("PATH="); });
        launch.variables.append("PATH=" + QFile::encodeName(bin) + ":/usr/local/bin:/usr/bin:/bin");
        return launch;
    }};
    // Must stay below folders and launcher: members are built in declaration order, and this one
    // is constructed from both.
    DesktopWorkspace desktop{folders, launcher};

    void SetUp() override {
        recordOpens = false;
        store = std::make_unique<QuickLaunchStore>(path, logs.log, desktop);
        // The store's own hook; a built panel hands late failures to its host instead (the same count).
        store->setOnLaunchFailure([this] { ++launchFailures; });
    }

    QString entry(const QString& name, const QByteArray& text) {
        const QString file = folders.dataHome + QStringLiteral("/applications/") + name;
        QDir().mkpath(QFileInfo(file).absolutePath());
        writeFile(file, "[Desktop Entry]\nType=Application\nName=" + name.toUtf8() + "\n" + text);
        return file;
    }
};

TEST_F(RealLaunchTest, ABrowserEntryWrappingAShellRunsNoCommand) {
    // LOG would show that the entry's shell ran at all, PWNED that it also ran the command inside
    // the address.
    const QString log = folder.file(QStringLiteral("LOG"));
    const QString pwned = folder.file(QStringLiteral("PWNED"));
    entry(QStringLiteral("shell.desktop"), "Exec=sh -c \"echo %u >> " + QFile::encodeName(log) +
                                               "\"\nMimeType=x-scheme-handler/http;x-scheme-handler/https;text/html;\n");
    store->setBrowserID([] { return std::optional(QStringLiteral("shell.desktop")); });
    // $IFS expands to whitespace, so a shell would split this into touch and the path although the
    // address needs no space.
    const QUuid id = addWeb(QStringLiteral("https://example.org/$(touch$IFS") + pwned + QStringLiteral(")"));
    // Had saving escaped the text, the missing files below would prove nothing.
    ASSERT_TRUE(store->state().find(id)->url.contains(QStringLiteral("$(touch$IFS")));

    // True here does not mean success: the failure is awaited afterwards through error().
    EXPECT_TRUE(store->launch(*store->state().find(id)));
    waitUntil([&] { return store->error().has_value(); });
    EXPECT_EQ(store->error(), QStringLiteral("无法使用所选浏览器打开网页，请重试或更换浏览器。"));
    EXPECT_EQ(launchFailures, 1);
    // Give a command that did run every chance to show itself.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 200);
    EXPECT_FALSE(QFile::exists(pwned));
    EXPECT_FALSE(QFile::exists(log));
}

TEST_F(RealLaunchTest, AWebTileWhoseOpenerFailsLeavesThePanelOpenWithTheFailure) {
    writeScript(bin + QStringLiteral("/xdg-open"), "exit 4\n");
    build();
    const QUuid id = addSite(QStringLiteral("https://example.org/page"));
    controller().launch(*store->state().find(id));
    // Nothing is decided while the opener runs.
    EXPECT_FALSE(store->error().has_value());
    waitUntil([&] { return store->error().has_value(); });
    settle();
    EXPECT_EQ(store->error(), QStringLiteral("无法打开网页，请检查网址后重试。"));
    EXPECT_EQ(launches, 0);
    EXPECT_EQ(launchFailures, 1);
    EXPECT_TRUE(store->invalidIDs().contains(id));
    ASSERT_NE(controller().toast(), nullptr);
    EXPECT_EQ(controller().toast()->messageLabel()->text(), QStringLiteral("无法打开网页，请检查网址后重试。"));
    EXPECT_EQ(controller().toast()->actionButton()->text(), QStringLiteral("更改网址…"));

    // An opener that succeeds closes the panel as a launch does.
    writeScript(bin + QStringLiteral("/xdg-open"), "exit 0\n");
    // The error of the first attempt is still set here and success has to clear it, so the wait is
    // on launches.
    controller().launch(*store->state().find(id));
    waitUntil([&] { return launches == 1; });
    EXPECT_EQ(launches, 1);
    EXPECT_FALSE(store->error().has_value());
}

TEST_F(RealLaunchTest, AStartedApplicationSeesTheUmaskAndEnvironmentTheAppStartedWith) {
    const StartedLikeTheApp started;

    const QString work = folder.file(QStringLiteral("work"));
    QDir().mkpath(work);
    // Each inner quote is unescaped twice: the file holds \\", the entry's string rules make that
    // \", and the Exec quoting leaves a plain quote for sh. Path= makes work the current folder,
    // so report and made land there. The ${...-unset} form prints unset when the variable is
    // absent, but an empty line when it is set and empty.
    const QString application = entry(QStringLiteral("probe.desktop"),
                                      "Exec=sh -c \"{ umask; echo \\\\\"$QUILLON_LAUNCH_PROBE\\\\\"; echo \\\\\"${QT_QPA_PLATFORM-unset}\\\\\"; } > report; "
                                      "touch made\"\nPath=" + QFile::encodeName(work) + "\n");
    ASSERT_TRUE(store->saveLocal(QUrl::fromLocalFile(application), QuickLaunchKind::app));
    int launched = 0;
    store->setOnLaunch([&] { ++launched; });
    store->launch(store->state().lower.back());
    // made is touched after report is complete, so its existence means report can be read.
    waitUntil([&] { return launched == 1 && QFile::exists(work + QStringLiteral("/made")); });

    const QByteArray expectedPlatform = started.expectedPlatform();
    EXPECT_EQ(readFile(work + QStringLiteral("/report")), "0022\nas started\n" + expectedPlatform + "\n");
    // touch asks for 0666, and a umask of 0022 leaves 0644.
    EXPECT_EQ(fileMode(work + QStringLiteral("/made")), 0644);
}

}  // namespace
}  // namespace quillon::test
