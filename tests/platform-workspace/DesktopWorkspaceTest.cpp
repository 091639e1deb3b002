#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <chrono>
#include <optional>

#include "DesktopFolders.h"
#include "platform/workspace/DesktopWorkspace.h"
#include "platform/workspace/DetachedProcessLauncher.h"

namespace quillon::test {
namespace {

class DesktopWorkspaceTest : public ::testing::Test {
protected:
    DesktopFolders desktop;
    FakeProcessLauncher launcher;
    DesktopWorkspace workspace{desktop.folders, launcher};

    std::optional<bool> open(const QUrl& url) {
        std::optional<bool> answer;
        workspace.open(url, [&](bool opened) { answer = opened; });
        return answer;
    }
};

TEST_F(DesktopWorkspaceTest, WebAndFileURLsGoToTheDefaultOpenerAsOneArgument) {
    EXPECT_EQ(open(QUrl(QStringLiteral("https://example.com/a?b=1;c=$(x)"))), true);
    const QString file = DesktopFolders::put(desktop.root.path(), QStringLiteral("notes -x.txt"), "n");
    EXPECT_EQ(open(QUrl::fromLocalFile(file)), true);
    ASSERT_EQ(launcher.started.size(), 2u);
    EXPECT_EQ(launcher.started[0], (LaunchCommand{QStringLiteral("xdg-open"), {QStringLiteral("https://example.com/a?b=1;c=$(x)")}, {}}));
    EXPECT_EQ(launcher.started[1], (LaunchCommand{QStringLiteral("xdg-open"), {file}, {}}));
    // The opener's own answer is the workspace's.
    launcher.result = false;
    EXPECT_EQ(open(QUrl(QStringLiteral("https://example.com/"))), false);
}

TEST_F(DesktopWorkspaceTest, RefusesOtherSchemesAndMissingFilesAtOnce) {
    for (const char* url : {"javascript:alert(1)", "ftp://example.com/x", "mailto:a@b.org", "smb://server/share"}) {
        EXPECT_EQ(open(QUrl(QString::fromLatin1(url))), false) << url;
    }
    EXPECT_EQ(open(QUrl::fromLocalFile(desktop.root.file(QStringLiteral("missing.txt")))), false);
    EXPECT_TRUE(launcher.started.empty());
}

TEST_F(DesktopWorkspaceTest, AnApplicationEntryIsStartedFromItsExecLineNeverOpened) {
    const QString path = DesktopFolders::put(desktop.systemApplications(), QStringLiteral("term.desktop"),
                                             DesktopFolders::entry("Terminal", "term --login %U", "Path=/home\n"));
    EXPECT_EQ(open(QUrl::fromLocalFile(path)), true);
    ASSERT_EQ(launcher.started.size(), 1u);
    EXPECT_EQ(launcher.started[0], (LaunchCommand{QStringLiteral("term"), {QStringLiteral("--login")}, QStringLiteral("/home")}));
}

TEST_F(DesktopWorkspaceTest, TerminalApplicationsRunInsideTheUsersTerminal) {
    const QString path = DesktopFolders::put(desktop.systemApplications(), QStringLiteral("top.desktop"),
                                             DesktopFolders::entry("Top", "htop --tree", "Terminal=true\nPath=/tmp\n"));
    EXPECT_EQ(open(QUrl::fromLocalFile(path)), true);
    ASSERT_EQ(launcher.started.size(), 1u);
    EXPECT_EQ(launcher.started[0], (LaunchCommand{QStringLiteral("x-terminal-emulator"),
                                                  {QStringLiteral("-e"), QStringLiteral("htop"), QStringLiteral("--tree")},
                                                  QStringLiteral("/tmp")}));

    // On KDE the desktop's own choice wins.
    desktop.folders.desktops = {QStringLiteral("KDE")};
    DesktopFolders::put(desktop.folders.configHome, QStringLiteral("kdeglobals"), "[General]\nTerminalApplication=konsole --separate\n");
    DesktopWorkspace kde(desktop.folders, launcher);
    kde.open(QUrl::fromLocalFile(path), [](bool) {});
    ASSERT_EQ(launcher.started.size(), 2u);
    EXPECT_EQ(launcher.started[1].program, QStringLiteral("konsole"));
    EXPECT_EQ(launcher.started[1].arguments,
              (QStringList{QStringLiteral("--separate"), QStringLiteral("-e"), QStringLiteral("htop"), QStringLiteral("--tree")}));
}

TEST_F(DesktopWorkspaceTest, OpeningWithAnApplicationAnswersLaterOnTheMainThread) {
    DesktopFolders::put(desktop.systemApplications(), QStringLiteral("web.desktop"), DesktopFolders::entry("Web", "web %u"));
    const auto application = workspace.application(QStringLiteral("web.desktop"));
    ASSERT_TRUE(application.has_value());

    std::optional<bool> answer;
    workspace.open(QUrl(QStringLiteral("https://example.com")), *application, [&](bool opened) { answer = opened; });
    EXPECT_FALSE(answer.has_value());
    QCoreApplication::processEvents();
    EXPECT_EQ(answer, true);
    EXPECT_EQ(launcher.started.back(), (LaunchCommand{QStringLiteral("web"), {QStringLiteral("https://example.com")}, {}}));

    launcher.result = false;
    workspace.open(QUrl(QStringLiteral("https://example.com")), *application, [&](bool opened) { answer = opened; });
    QCoreApplication::processEvents();
    EXPECT_EQ(answer, false);
}

TEST_F(DesktopWorkspaceTest, ABrowserWrappingAShellIsRefusedAndNothingStarts) {
    DesktopFolders::put(desktop.systemApplications(), QStringLiteral("shell.desktop"),
                        DesktopFolders::entry("Shell", R"(sh -c "echo %u >> LOG")"));
    const auto application = workspace.application(QStringLiteral("shell.desktop"));
    ASSERT_TRUE(application.has_value());
    std::optional<bool> answer;
    workspace.open(QUrl(QStringLiteral("https://example.org/$(touch$IFS/tmp/x)")), *application, [&](bool opened) { answer = opened; });
    QCoreApplication::processEvents();
    EXPECT_EQ(answer, false);
    EXPECT_TRUE(launcher.started.empty());
}

TEST_F(DesktopWorkspaceTest, FieldCodesInsideAnArgumentReachTheProgramInPlace) {
    DesktopFolders::put(desktop.systemApplications(), QStringLiteral("web.desktop"),
                        DesktopFolders::entry("Web", R"(browser --url=%u --profile "My Profile")",
                                              "MimeType=x-scheme-handler/http;x-scheme-handler/https;text/html;\n"));
    const auto browser = workspace.application(QStringLiteral("web.desktop"));
    ASSERT_TRUE(browser.has_value());
    const QString address = QStringLiteral("https://x.test/a?b=1&c=$(id);d");
    std::optional<bool> answer;
    workspace.open(QUrl(address), *browser, [&](bool opened) { answer = opened; });
    QCoreApplication::processEvents();
    EXPECT_EQ(answer, true);
    ASSERT_EQ(launcher.started.size(), 1u);
    EXPECT_EQ(launcher.started[0], (LaunchCommand{QStringLiteral("browser"),
                                                  {QStringLiteral("--url=") + address, QStringLiteral("--profile"), QStringLiteral("My Profile")},
                                                  {}}));

    // As Debian's vlc package ships it.
    const QString bluray = DesktopFolders::put(desktop.systemApplications(), QStringLiteral("vlc-openbd.desktop"),
                                               "[Desktop Entry]\nVersion=1.0\nName=VLC media player (Blu-ray)\nNoDisplay=true\n"
                                               "Exec=/usr/bin/vlc --started-from-file bluray://%f\nIcon=vlc\nTerminal=false\n"
                                               "Type=Application\nMimeType=x-content/video-bluray\n");
    EXPECT_EQ(open(QUrl::fromLocalFile(bluray)), true);
    ASSERT_EQ(launcher.started.size(), 2u);
    EXPECT_EQ(launcher.started[1], (LaunchCommand{QStringLiteral("/usr/bin/vlc"),
                                                  {QStringLiteral("--started-from-file"), QStringLiteral("bluray://")},
                                                  {}}));
}

TEST_F(DesktopWorkspaceTest, AShellNeverRunsTheAddressAsItsScript) {
    using namespace std::chrono_literals;
    DetachedProcessLauncher realLauncher(10s);
    DesktopWorkspace real(desktop.folders, realLauncher);
    const QString pwned = desktop.root.file(QStringLiteral("PWNED"));
    const QString received = desktop.root.file(QStringLiteral("received"));
    const QString address = QStringLiteral("https://x.test/$(touch$IFS") + pwned + QStringLiteral(")");
    DesktopFolders::put(desktop.systemApplications(), QStringLiteral("script.desktop"), DesktopFolders::entry("Script", "sh -c %u"));
    DesktopFolders::put(desktop.systemApplications(), QStringLiteral("env.desktop"),
                        DesktopFolders::entry("Env", "/usr/bin/env LC_ALL=C bash -c --norc x%u"));
    // The address as the script's first parameter stays one word the script never runs.
    DesktopFolders::put(desktop.systemApplications(), QStringLiteral("wrapper.desktop"),
                        DesktopFolders::entry("Wrapper", R"(sh -c "printf %%s \\"\\$1\\" > \\"\\$0\\"" )" + received.toUtf8() + " %u"));

    const auto run = [&](const QString& id) {
        std::optional<bool> answer;
        real.open(QUrl(address), *real.application(id), [&](bool opened) { answer = opened; });
        QDeadlineTimer deadline(10000);
        while (!answer && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        return answer;
    };
    EXPECT_EQ(run(QStringLiteral("script.desktop")), false);
    EXPECT_EQ(run(QStringLiteral("env.desktop")), false);
    EXPECT_EQ(run(QStringLiteral("wrapper.desktop")), true);
    EXPECT_EQ(readFile(received), QUrl(address).toString(QUrl::FullyEncoded).toUtf8());
    EXPECT_FALSE(QFile::exists(pwned));
}

TEST_F(DesktopWorkspaceTest, AnEntryThatTakesOnlyFileNamesIsNoHandlerOfWebAddresses) {
    const QByteArray web = "MimeType=x-scheme-handler/http;x-scheme-handler/https;text/html;\n";
    DesktopFolders::put(desktop.systemApplications(), QStringLiteral("browser.desktop"), DesktopFolders::entry("Browser", "browser %U", web));
    DesktopFolders::put(desktop.systemApplications(), QStringLiteral("viewer.desktop"), DesktopFolders::entry("Viewer", "viewer %F", web));
    DesktopFolders::put(desktop.systemApplications(), QStringLiteral("single.desktop"), DesktopFolders::entry("Single", "single --open=%f", web));
    DesktopFolders::put(desktop.folders.configHome, QStringLiteral("mimeapps.list"),
                        "[Default Applications]\nx-scheme-handler/https=viewer.desktop;\n");
    for (const char* scheme : {"http", "https"}) {
        const auto handlers = workspace.applicationsForScheme(QString::fromLatin1(scheme));
        ASSERT_EQ(handlers.size(), 1u) << scheme;
        EXPECT_EQ(handlers[0].id, QStringLiteral("browser.desktop")) << scheme;
    }

    // Chosen anyway, it fails rather than receive the address as a file name.
    for (const char* id : {"viewer.desktop", "single.desktop"}) {
        std::optional<bool> answer;
        workspace.open(QUrl(QStringLiteral("https://x.test/")), *workspace.application(QString::fromLatin1(id)),
                       [&](bool opened) { answer = opened; });
        QCoreApplication::processEvents();
        EXPECT_EQ(answer, false) << id;
    }
    EXPECT_TRUE(launcher.started.empty());
}

}  // namespace
}  // namespace quillon::test
