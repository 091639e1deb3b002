#include <gtest/gtest.h>

#include <QCoreApplication>
#include <optional>

#include "DesktopFolders.h"
#include "platform/workspace/DesktopWorkspace.h"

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

}  // namespace
}  // namespace quillon::test
