/*
 * Checks which installed applications are offered as browsers, in what order and under which name.
 * The fixture installs made-up desktop entries into a fake workspace, backed by real files in a
 * temporary folder, and then reads the list from QuickLaunchBrowser::installed. An application
 * needs both web schemes, an HTML type and an existing entry file to appear.
 */
#include <gtest/gtest.h>

#include "platform/workspace/FakeWorkspace.h"
#include "quick-launch/browser/QuickLaunchBrowser.h"
#include "tests/support/TempFolders.h"

namespace quillon::test {
namespace {

class QuickLaunchBrowserTest : public ::testing::Test {
protected:
    TempFolder entries;
    FakeWorkspace workspace;
    // The list is the same for the applications that show HTML. The schemes they handle are set by
    // the second argument of install, not by this list.
    const QStringList html{QStringLiteral("text/html"), QStringLiteral("x-scheme-handler/http")};

    // Writes a real file at the entry's path, because entries whose file is missing are left out.
    // The file name defaults to the id; passing another lets two entries share an id without
    // sharing a path.
    DesktopApplication application(const QString& id, const QString& name, QStringList mimeTypes, const QString& file = {}) {
        DesktopApplication result;
        result.id = id;
        result.name = name;
        result.mimeTypes = std::move(mimeTypes);
        result.path = entries.file(file.isEmpty() ? id : file);
        writeFile(result.path, "[Desktop Entry]\n");
        return result;
    }

    QStringList listed() {
        QStringList ids;
        for (const auto& browser : QuickLaunchBrowser::installed(workspace)) ids.append(browser.id);
        return ids;
    }
};

TEST_F(QuickLaunchBrowserTest, OnlyApplicationsForBothSchemesThatShowHTMLAreBrowsers) {
    const QStringList both{QStringLiteral("http"), QStringLiteral("https")};
    workspace.install(application(QStringLiteral("browser.desktop"), QStringLiteral("Browser"), html), both);
    // The mixed-case type must still match, and XHTML counts as HTML.
    workspace.install(application(QStringLiteral("caps.desktop"), QStringLiteral("Caps"), {QStringLiteral("Application/XHTML+XML")}), both);
    workspace.install(application(QStringLiteral("httponly.desktop"), QStringLiteral("Http"), html), {QStringLiteral("http")});
    workspace.install(application(QStringLiteral("httpsonly.desktop"), QStringLiteral("Https"), html), {QStringLiteral("https")});
    workspace.install(application(QStringLiteral("text.desktop"), QStringLiteral("Text"), {QStringLiteral("text/plain")}), both);
    auto vanished = application(QStringLiteral("vanished.desktop"), QStringLiteral("Vanished"), html);
    // The file was written under the old path, so the changed path points at nothing while the
    // rest of the entry would qualify.
    vanished.path += QStringLiteral(".missing");
    workspace.install(vanished, both);

    EXPECT_EQ(listed(), (QStringList{QStringLiteral("browser.desktop"), QStringLiteral("caps.desktop")}));
}

// Digits compare as numbers, so "Browser 9" precedes "Browser 10". "alpha" and "Alpha" tie because
// case is ignored, and the id then puts y before z although z was installed first.
TEST_F(QuickLaunchBrowserTest, SortsByNameAsAFileManagerDoesThenByID) {
    const QStringList both{QStringLiteral("http"), QStringLiteral("https")};
    workspace.install(application(QStringLiteral("b10.desktop"), QStringLiteral("Browser 10"), html), both);
    workspace.install(application(QStringLiteral("b9.desktop"), QStringLiteral("Browser 9"), html), both);
    workspace.install(application(QStringLiteral("z.desktop"), QStringLiteral("alpha"), html), both);
    workspace.install(application(QStringLiteral("y.desktop"), QStringLiteral("Alpha"), html), both);

    EXPECT_EQ(listed(), (QStringList{QStringLiteral("y.desktop"), QStringLiteral("z.desktop"), QStringLiteral("b9.desktop"),
                                     QStringLiteral("b10.desktop")}));
}

// Two entries share an id but differ in name and file, so the result shows which copy was kept.
// The nameless entry takes its file name without the suffix: "Plain Web.desktop" becomes "Plain
// Web".
TEST_F(QuickLaunchBrowserTest, TheFirstCopyOfAnIDWinsAndANamelessEntryUsesItsFileName) {
    const QStringList both{QStringLiteral("http"), QStringLiteral("https")};
    workspace.install(application(QStringLiteral("dup.desktop"), QStringLiteral("First"), html, QStringLiteral("first.desktop")), both);
    workspace.install(application(QStringLiteral("dup.desktop"), QStringLiteral("Second"), html, QStringLiteral("second.desktop")), both);
    workspace.install(application(QStringLiteral("plain.desktop"), QString(), html, QStringLiteral("Plain Web.desktop")), both);

    const auto browsers = QuickLaunchBrowser::installed(workspace);
    // The assertion ends the test on a wrong count, before the indexing below could read past the
    // end.
    ASSERT_EQ(browsers.size(), 2u);
    EXPECT_EQ(browsers[0].name, QStringLiteral("First"));
    // The path must come from the same copy as the name, not from the duplicate that was dropped.
    EXPECT_EQ(browsers[0].applicationURL, entries.file(QStringLiteral("first.desktop")));
    EXPECT_EQ(browsers[1].name, QStringLiteral("Plain Web"));
}

}  // namespace
}  // namespace quillon::test
