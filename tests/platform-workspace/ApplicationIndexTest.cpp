/*
 * Checks how ApplicationIndex turns folders of Desktop Entry files and mimeapps.list files into
 * applications and into the handlers of a type. Each test first puts its files into temporary
 * folders through DesktopFolders, then builds an index from the matching ApplicationFolders value
 * and compares ids. Folder order carries the meaning: the user's folder comes before the system's,
 * both when two files share an id and when an association list decides which entries it reaches.
 * One test goes round the index and reads a single entry file by its path.
 */
#include <gtest/gtest.h>

#include <vector>

#include "DesktopFolders.h"
#include "platform/workspace/ApplicationIndex.h"

namespace quillon::test {
namespace {

// Keeps the order of the applications, so a comparison of the result checks ranking as well as
// membership.
QStringList ids(const std::vector<DesktopApplication>& applications) {
    QStringList result;
    for (const auto& application : applications) result.append(application.id);
    return result;
}

class ApplicationIndexTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so every test starts with its own
    // folders, the desktop GNOME and the locale zh_CN.UTF-8.
    DesktopFolders desktop;
};

TEST_F(ApplicationIndexTest, IDsComeFromThePathAndTheFirstCopyWins) {
    // Folder separators become dashes in an id, so org/example/Web.desktop is
    // org-example-Web.desktop, the same id as the flat system file below. The user's copy is found
    // first and gives the name.
    DesktopFolders::put(desktop.userApplications(), QStringLiteral("org/example/Web.desktop"),
                        DesktopFolders::entry("User Web", "web %u"));
    DesktopFolders::put(desktop.systemApplications(), QStringLiteral("org-example-Web.desktop"),
                        DesktopFolders::entry("System Web", "web %u"));
    DesktopFolders::put(desktop.systemApplications(), QStringLiteral("gone.desktop"), DesktopFolders::entry("Gone", "gone"));
    // Hidden=true acts as a deletion: the user's file takes the id gone.desktop and hides the
    // system's working entry, so neither is listed.
    DesktopFolders::put(desktop.userApplications(), QStringLiteral("gone.desktop"), "[Desktop Entry]\nType=Application\nHidden=true\n");
    // A link is a valid entry but not an application, so it must stay out of the index.
    DesktopFolders::put(desktop.systemApplications(), QStringLiteral("link.desktop"), "[Desktop Entry]\nType=Link\nName=L\nURL=x\n");
    DesktopFolders::put(desktop.systemApplications(), QStringLiteral("named.desktop"),
                        "[Desktop Entry]\nType=Application\nName=Editor\nName[zh_CN]=编辑器\nExec=edit %f\n");

    const ApplicationIndex index(desktop.folders);
    EXPECT_EQ(ids(index.applications()), (QStringList{QStringLiteral("org-example-Web.desktop"), QStringLiteral("named.desktop")}));
    EXPECT_EQ(index.application(QStringLiteral("org-example-Web.desktop"))->name, QStringLiteral("User Web"));
    // The fixture's locale is zh_CN.UTF-8, which picks Name[zh_CN] over the plain Name.
    EXPECT_EQ(index.application(QStringLiteral("named.desktop"))->name, QStringLiteral("编辑器"));
    EXPECT_FALSE(index.application(QStringLiteral("gone.desktop")).has_value());
}

// The four entries from hidden.desktop to missing.desktop claim the same types as a and b, and
// each adds one key that might rule it out. The desktop is GNOME, so OnlyShowIn=KDE and
// NotShowIn=GNOME both exclude their entry, and a TryExec program that doesn't exist excludes the
// last one.
TEST_F(ApplicationIndexTest, HandlersFollowMimeappsListAndSkipWhatTheDesktopHides) {
    const QByteArray http = "MimeType=x-scheme-handler/http;text/html;\n";
    DesktopFolders::put(desktop.systemApplications(), QStringLiteral("a.desktop"), DesktopFolders::entry("A", "a %u", http));
    DesktopFolders::put(desktop.systemApplications(), QStringLiteral("b.desktop"), DesktopFolders::entry("B", "b %u", http));
    // This entry declares no types, so it can become an http handler through Added Associations
    // alone.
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
    // Order counts here: the default b comes first, then the added c, then the entries that
    // declare the type themselves. a is gone because the list removes it.
    EXPECT_EQ(ids(index.handlers(QStringLiteral("x-scheme-handler/http"))),
              (QStringList{QStringLiteral("b.desktop"), QStringLiteral("c.desktop"), QStringLiteral("hidden.desktop")}));
    // A NoDisplay entry is hidden from menus only: it still handles its types.
    EXPECT_EQ(ids(index.handlers(QStringLiteral("text/html"))),
              (QStringList{QStringLiteral("a.desktop"), QStringLiteral("b.desktop"), QStringLiteral("hidden.desktop")}));
}

// Each set-up's expected lists are the ones GLib gives for the same files (its
// AppInfo.get_all_for_type), which follow the association rules: only plain
// mimeapps.list files add or remove associations, a removal reaches only the files
// that come after it and the desktop entries in its own folder or later ones, and a
// default orders the list but associates nothing by itself.
TEST_F(ApplicationIndexTest, WebHandlersFollowTheAssociationRulesOfEveryMimeappsList) {
    // The places a list can stand in, from the user's config to the system's data; the loop below
    // maps each to a folder.
    enum Where { UserConfig, SystemConfig, UserData, SystemData };
    struct File {
        Where where;
        // The path is relative to the chosen folder, so lists in the data folders need the
        // applications/ prefix and those in the config folders don't.
        const char* name;
        QByteArray text;
    };
    // Without any list, http is handled by chromium, firefox, lynx and mybrowser, and https by the
    // same without lynx. Read each expected list as a change to that. In the first set-up reader
    // joins both, and chromium leaves https. In the second and the last nothing changes, because
    // the files there are desktop lists, whose additions and removals don't count.
    const struct {
        const char* setup;
        QStringList desktops;
        std::vector<File> files;
        QStringList http;
        QStringList https;
    } setups[] = {
        {"the user's own list adds and removes",
         {QStringLiteral("GNOME")},
         {{UserConfig, "mimeapps.list",
           "[Added Associations]\nx-scheme-handler/http=reader.desktop;\nx-scheme-handler/https=reader.desktop;\n"
           "[Removed Associations]\nx-scheme-handler/https=chromium.desktop;\n"}},
         {QStringLiteral("chromium.desktop"), QStringLiteral("firefox.desktop"), QStringLiteral("lynx.desktop"), QStringLiteral("mybrowser.desktop"),
          QStringLiteral("reader.desktop")},
         {QStringLiteral("firefox.desktop"), QStringLiteral("mybrowser.desktop"), QStringLiteral("reader.desktop")}},
        {"a desktop's own list only names defaults",
         {QStringLiteral("XFCE")},
         {{UserConfig, "xfce-mimeapps.list",
           "[Added Associations]\nx-scheme-handler/http=reader.desktop;\nx-scheme-handler/https=reader.desktop;\n"
           "[Removed Associations]\nx-scheme-handler/http=firefox.desktop;\nx-scheme-handler/https=firefox.desktop;\n"
           "[Default Applications]\nx-scheme-handler/http=chromium.desktop\n"}},
         {QStringLiteral("chromium.desktop"), QStringLiteral("firefox.desktop"), QStringLiteral("lynx.desktop"), QStringLiteral("mybrowser.desktop")},
         {QStringLiteral("chromium.desktop"), QStringLiteral("firefox.desktop"), QStringLiteral("mybrowser.desktop")}},
        {"a later list cannot remove what an earlier one added",
         {QStringLiteral("GNOME")},
         {{UserConfig, "mimeapps.list", "[Removed Associations]\nx-scheme-handler/http=firefox.desktop;\n"},
          {SystemConfig, "mimeapps.list", "[Added Associations]\nx-scheme-handler/http=reader.desktop;\nx-scheme-handler/https=reader.desktop;\n"},
          {SystemData, "applications/mimeapps.list",
           "[Removed Associations]\nx-scheme-handler/http=reader.desktop;\nx-scheme-handler/https=reader.desktop;\n"}},
         {QStringLiteral("chromium.desktop"), QStringLiteral("lynx.desktop"), QStringLiteral("mybrowser.desktop"), QStringLiteral("reader.desktop")},
         {QStringLiteral("chromium.desktop"), QStringLiteral("firefox.desktop"), QStringLiteral("mybrowser.desktop"), QStringLiteral("reader.desktop")}},
        {"a removal reaches only entries in its own folder or later ones",
         {QStringLiteral("GNOME")},
         {{UserData, "applications/mimeapps.list", "[Removed Associations]\nx-scheme-handler/http=chromium.desktop;\n"},
          {SystemData, "applications/mimeapps.list", "[Removed Associations]\nx-scheme-handler/http=mybrowser.desktop;\n"}},
         {QStringLiteral("firefox.desktop"), QStringLiteral("lynx.desktop"), QStringLiteral("mybrowser.desktop")},
         {QStringLiteral("chromium.desktop"), QStringLiteral("firefox.desktop"), QStringLiteral("mybrowser.desktop")}},
        {"several desktops' lists, defaults that associate nothing",
         {QStringLiteral("ubuntu"), QStringLiteral("GNOME")},
         {{SystemData, "applications/gnome-mimeapps.list",
           "[Default Applications]\nx-scheme-handler/http=reader.desktop;\n[Added Associations]\nx-scheme-handler/https=lynx.desktop;\n"},
          {SystemData, "applications/ubuntu-mimeapps.list", "[Removed Associations]\nx-scheme-handler/http=chromium.desktop;\n"},
          {UserConfig, "gnome-mimeapps.list", "[Default Applications]\nx-scheme-handler/https=firefox.desktop;\n"}},
         {QStringLiteral("chromium.desktop"), QStringLiteral("firefox.desktop"), QStringLiteral("lynx.desktop"), QStringLiteral("mybrowser.desktop")},
         {QStringLiteral("chromium.desktop"), QStringLiteral("firefox.desktop"), QStringLiteral("mybrowser.desktop")}},
    };
    // Takes the list by value, so the caller's copy keeps its order. Sorting both schemes' results
    // limits these checks to which handlers there are; ranking is left to the test above.
    const auto sorted = [](QStringList list) {
        list.sort();
        return list;
    };
    for (const auto& each : setups) {
        // A new set of folders for each round, in place of the fixture's, so that lists from the
        // round before can't reach this one.
        DesktopFolders setup;
        // Decides which desktop lists are looked for: with XFCE, xfce-mimeapps.list applies. It
        // has to be set before the index is built.
        setup.folders.desktops = each.desktops;
        const QByteArray web = "MimeType=x-scheme-handler/http;x-scheme-handler/https;text/html;\n";
        DesktopFolders::put(setup.systemApplications(), QStringLiteral("firefox.desktop"), DesktopFolders::entry("Firefox", "firefox %u", web));
        DesktopFolders::put(setup.systemApplications(), QStringLiteral("chromium.desktop"), DesktopFolders::entry("Chromium", "chromium %U", web));
        // Declares text/html but no web scheme, so it shows up as an http or https handler just
        // where a plain list adds it. That is how the last set-up shows that a default alone
        // associates nothing.
        DesktopFolders::put(setup.systemApplications(), QStringLiteral("reader.desktop"),
                            DesktopFolders::entry("Reader", "reader %u", "MimeType=text/html;\n"));
        // Declares http but not https, which keeps the two expected lists apart and would expose
        // an index that treats the schemes as one.
        DesktopFolders::put(setup.systemApplications(), QStringLiteral("lynx.desktop"),
                            DesktopFolders::entry("Lynx", "lynx %u", "MimeType=x-scheme-handler/http;text/html;\n"));
        // Handles neither scheme and must not appear in any result.
        DesktopFolders::put(setup.systemApplications(), QStringLiteral("gedit.desktop"),
                            DesktopFolders::entry("Gedit", "gedit %F", "MimeType=text/plain;\n"));
        // The one entry in the user's folder, which comes before the system's. In the fourth
        // set-up the system list's removal of mybrowser therefore has no effect, while the user
        // list's removal of chromium does.
        DesktopFolders::put(setup.userApplications(), QStringLiteral("mybrowser.desktop"), DesktopFolders::entry("Mine", "mine %u", web));
        for (const File& file : each.files) {
            // DesktopFolders holds one system config folder and one system data folder, so first()
            // names the whole system side.
            const QString folder = file.where == UserConfig     ? setup.folders.configHome
                                   : file.where == SystemConfig ? setup.folders.configDirs.first()
                                   : file.where == UserData     ? setup.folders.dataHome
                                                                : setup.folders.dataDirs.first();
            DesktopFolders::put(folder, QString::fromLatin1(file.name), file.text);
        }
        const ApplicationIndex index(setup.folders);
        // The set-up's name is printed on failure, as the same two lines run for all the rounds.
        EXPECT_EQ(sorted(ids(index.handlers(QStringLiteral("x-scheme-handler/http")))), each.http) << each.setup;
        EXPECT_EQ(sorted(ids(index.handlers(QStringLiteral("x-scheme-handler/https")))), each.https) << each.setup;
    }
}

// applicationAt() is static and takes a path, so no index is built. A file outside the application
// folders is still read but gets an empty id, since an id is the path relative to such a folder.
// Inside one, vendor/tool.desktop becomes vendor-tool.desktop, and a file that doesn't exist gives
// no application.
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
