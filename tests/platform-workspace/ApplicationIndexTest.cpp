#include <gtest/gtest.h>

#include "DesktopFolders.h"
#include "platform/workspace/ApplicationIndex.h"

namespace quillon::test {
namespace {

QStringList ids(const std::vector<DesktopApplication>& applications) {
    QStringList result;
    for (const auto& application : applications) result.append(application.id);
    return result;
}

class ApplicationIndexTest : public ::testing::Test {
protected:
    DesktopFolders desktop;
};

TEST_F(ApplicationIndexTest, IDsComeFromThePathAndTheFirstCopyWins) {
    DesktopFolders::put(desktop.userApplications(), QStringLiteral("org/example/Web.desktop"),
                        DesktopFolders::entry("User Web", "web %u"));
    DesktopFolders::put(desktop.systemApplications(), QStringLiteral("org-example-Web.desktop"),
                        DesktopFolders::entry("System Web", "web %u"));
    DesktopFolders::put(desktop.systemApplications(), QStringLiteral("gone.desktop"), DesktopFolders::entry("Gone", "gone"));
    DesktopFolders::put(desktop.userApplications(), QStringLiteral("gone.desktop"), "[Desktop Entry]\nType=Application\nHidden=true\n");
    DesktopFolders::put(desktop.systemApplications(), QStringLiteral("link.desktop"), "[Desktop Entry]\nType=Link\nName=L\nURL=x\n");
    DesktopFolders::put(desktop.systemApplications(), QStringLiteral("named.desktop"),
                        "[Desktop Entry]\nType=Application\nName=Editor\nName[zh_CN]=编辑器\nExec=edit %f\n");

    const ApplicationIndex index(desktop.folders);
    EXPECT_EQ(ids(index.applications()), (QStringList{QStringLiteral("org-example-Web.desktop"), QStringLiteral("named.desktop")}));
    EXPECT_EQ(index.application(QStringLiteral("org-example-Web.desktop"))->name, QStringLiteral("User Web"));
    EXPECT_EQ(index.application(QStringLiteral("named.desktop"))->name, QStringLiteral("编辑器"));
    EXPECT_FALSE(index.application(QStringLiteral("gone.desktop")).has_value());
}

TEST_F(ApplicationIndexTest, HandlersFollowMimeappsListAndSkipWhatTheDesktopHides) {
    const QByteArray http = "MimeType=x-scheme-handler/http;text/html;\n";
    DesktopFolders::put(desktop.systemApplications(), QStringLiteral("a.desktop"), DesktopFolders::entry("A", "a %u", http));
    DesktopFolders::put(desktop.systemApplications(), QStringLiteral("b.desktop"), DesktopFolders::entry("B", "b %u", http));
    DesktopFolders::put(desktop.systemApplications(), QStringLiteral("c.desktop"), DesktopFolders::entry("C", "c %u"));
    DesktopFolders::put(desktop.systemApplications(), QStringLiteral("hidden.desktop"),
                        DesktopFolders::entry("H", "h %u", http + "NoDisplay=true\n"));
    DesktopFolders::put(desktop.systemApplications(), QStringLiteral("kde.desktop"),
                        DesktopFolders::entry("K", "k %u", http + "OnlyShowIn=KDE;\n"));
    DesktopFolders::put(desktop.systemApplications(), QStringLiteral("notgnome.desktop"),
                        DesktopFolders::entry("N", "n %u", http + "NotShowIn=GNOME;\n"));
    DesktopFolders::put(desktop.systemApplications(), QStringLiteral("missing.desktop"),
                        DesktopFolders::entry("M", "m %u", http + "TryExec=/nonexistent/program\n"));
    DesktopFolders::put(desktop.folders.configHome, QStringLiteral("mimeapps.list"),
                        "[Default Applications]\nx-scheme-handler/http=b.desktop;\n"
                        "[Added Associations]\nx-scheme-handler/http=c.desktop;\n"
                        "[Removed Associations]\nx-scheme-handler/http=a.desktop;\n");

    const ApplicationIndex index(desktop.folders);
    EXPECT_EQ(ids(index.handlers(QStringLiteral("x-scheme-handler/http"))),
              (QStringList{QStringLiteral("b.desktop"), QStringLiteral("c.desktop"), QStringLiteral("hidden.desktop")}));
    // A NoDisplay entry is hidden from menus only: it still handles its types.
    EXPECT_EQ(ids(index.handlers(QStringLiteral("text/html"))),
              (QStringList{QStringLiteral("a.desktop"), QStringLiteral("b.desktop"), QStringLiteral("hidden.desktop")}));
}

TEST_F(ApplicationIndexTest, AnEntryFileIsReadOnItsOwnWithTheIDOfItsFolder) {
    const QString path = DesktopFolders::put(desktop.root.path(), QStringLiteral("loose/tool.desktop"), DesktopFolders::entry("Tool", "tool"));
    const auto application = ApplicationIndex::applicationAt(desktop.folders, path);
    ASSERT_TRUE(application.has_value());
    EXPECT_TRUE(application->id.isEmpty());
    EXPECT_EQ(application->name, QStringLiteral("Tool"));

    const QString inside = DesktopFolders::put(desktop.systemApplications(), QStringLiteral("vendor/tool.desktop"),
                                               DesktopFolders::entry("Tool", "tool"));
    EXPECT_EQ(ApplicationIndex::applicationAt(desktop.folders, inside)->id, QStringLiteral("vendor-tool.desktop"));
    EXPECT_FALSE(ApplicationIndex::applicationAt(desktop.folders, desktop.root.file(QStringLiteral("none.desktop"))).has_value());
}

}  // namespace
}  // namespace quillon::test
