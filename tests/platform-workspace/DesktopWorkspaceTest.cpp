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
};

TEST_F(DesktopWorkspaceTest, WebAndFileURLsGoToTheDefaultOpenerAsOneArgument) {
    EXPECT_TRUE(workspace.open(QUrl(QStringLiteral("https://example.com/a?b=1;c=$(x)"))));
    const QString file = DesktopFolders::put(desktop.root.path(), QStringLiteral("notes -x.txt"), "n");
    EXPECT_TRUE(workspace.open(QUrl::fromLocalFile(file)));
    ASSERT_EQ(launcher.started.size(), 2u);
    EXPECT_EQ(launcher.started[0], (LaunchCommand{QStringLiteral("xdg-open"), {QStringLiteral("https://example.com/a?b=1;c=$(x)")}, {}}));
    EXPECT_EQ(launcher.started[1], (LaunchCommand{QStringLiteral("xdg-open"), {file}, {}}));
}

TEST_F(DesktopWorkspaceTest, RefusesOtherSchemesAndMissingFiles) {
    for (const char* url : {"javascript:alert(1)", "ftp://example.com/x", "mailto:a@b.org", "smb://server/share"}) {
        EXPECT_FALSE(workspace.open(QUrl(QString::fromLatin1(url)))) << url;
    }
    EXPECT_FALSE(workspace.open(QUrl::fromLocalFile(desktop.root.file(QStringLiteral("missing.txt")))));
    EXPECT_TRUE(launcher.started.empty());
}

TEST_F(DesktopWorkspaceTest, AnApplicationEntryIsStartedFromItsExecLineNeverOpened) {
    const QString path = DesktopFolders::put(desktop.systemApplications(), QStringLiteral("term.desktop"),
                                             DesktopFolders::entry("Terminal", "term --login %U", "Path=/home\n"));
    EXPECT_TRUE(workspace.open(QUrl::fromLocalFile(path)));
    ASSERT_EQ(launcher.started.size(), 1u);
    EXPECT_EQ(launcher.started[0], (LaunchCommand{QStringLiteral("term"), {QStringLiteral("--login")}, QStringLiteral("/home")}));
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

}  // namespace
}  // namespace quillon::test
