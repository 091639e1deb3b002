// The default entry xdg-open's generic opener starts, against the tools themselves: for
// hand-made application folders and mimeapps.list files, `xdg-mime query default` must
// print the ID read, and the entry file `xdg-open` then starts must be the file read for
// that ID. GLib's default (`gio mime`) must be among the entries the default route reads
// for GLib: the defaults the lists name, else the first handler.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <vector>

#include "DesktopFolders.h"
#include "platform/workspace/ApplicationIndex.h"
#include "platform/workspace/GenericDefaultEntry.h"

namespace quillon::test {
namespace {

// One file of a setup, held as a relative path and its full content. Entries are built with
// entry() while the table is set up, so they already hold the recorder's path.
struct PlantedFile {
    const char* path;  // below the test's root
    QByteArray text;
};

// Gives each setup its own application folders and a script that reveals which entry was started.
// `desktop` has to stay the first member, because `recorder` and `ran` are initialised from its
// root.
class GenericDefaultEntryTest : public ::testing::Test {
protected:
    DesktopFolders desktop;
    QString recorder = desktop.root.file(QStringLiteral("bin/recorder"));
    QString ran = desktop.root.file(QStringLiteral("ran"));

    // Runs once through the test framework, then again for each setup after the root was wiped, so
    // whatever every setup needs belongs here.
    void SetUp() override {
        // This name has to match XDG_CURRENT_DESKTOP in run(). In lower case it is also the prefix
        // of the desktop's own list, x-generic-mimeapps.list.
        desktop.folders.desktops = {QStringLiteral("X-Generic")};
        // The script writes only its first argument, without a newline, and replaces what was
        // there. The address arrives as the second argument and is ignored.
        DesktopFolders::put(desktop.root.file(QStringLiteral("bin")), QStringLiteral("recorder"),
                            "#!/bin/sh\nprintf '%s' \"$1\" > " + QFile::encodeName(ran) + "\n");
        // Without the execute bit the tools could not start the recorder.
        QFile::setPermissions(recorder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // An entry that, started, writes `label` where the test reads it.
    QByteArray entry(const char* label, const QByteArray& extra) const {
        // The label doubles as the expected result: for "web/chromium" the line is the recorder's
        // path, then web/chromium, then %u, so `ran` ends up holding web/chromium. It must be the
        // entry's path below applications/ without the suffix, and free of spaces, which would
        // split it into several arguments.
        return "[Desktop Entry]\nType=Application\nName=" + QByteArray(label) + "\nExec=" + QFile::encodeName(recorder) + " " + label +
               " %u\n" + extra;
    }

    // What a tool prints or does, run on the test's folders on a desktop xdg-utils does not know.
    QString run(const QString& program, const QStringList& arguments) const {
        // Starting from the real environment keeps PATH, so the tools find the same programs as
        // the test process does.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // These would let the session running the test decide: BROWSER names a browser directly,
        // and the desktop variables make xdg-utils choose a desktop's own opener instead of the
        // generic one.
        for (const char* name : {"BROWSER", "KDE_SESSION_VERSION", "KDE_FULL_SESSION", "XDG_MENU_PREFIX", "DESKTOP_SESSION",
                                 "GNOME_DESKTOP_SESSION_ID", "MATE_DESKTOP_SESSION_ID", "WAYLAND_DISPLAY"}) {
            environment.remove(QString::fromLatin1(name));
        }
        // From here on the tools look in the planted folders, not in those of the user running the
        // test.
        environment.insert(QStringLiteral("HOME"), desktop.root.path());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), desktop.root.path());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), desktop.folders.dataHome);
        environment.insert(QStringLiteral("XDG_DATA_DIRS"), desktop.folders.dataDirs.join(QLatin1Char(':')));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), desktop.folders.configHome);
        environment.insert(QStringLiteral("XDG_CONFIG_DIRS"), desktop.folders.configDirs.join(QLatin1Char(':')));
        environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("X-Generic"));
        // xdg-open's generic opener looks for a desktop entry only when a display is set; the
        // value just has to be non-empty.
        environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":0"));
        // Keeps gio's messages untranslated, since the test matches their English beginning.
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(program, arguments);
        // The result is not checked here: a tool that fails to start or prints nothing gives an
        // empty string, which the caller has to handle.
        process.waitForFinished(30000);
        return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    }
};

TEST_F(GenericDefaultEntryTest, TheEntryIsFoundAsXdgMimeAndXdgOpenFindIt) {
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (xdgMime.isEmpty() || xdgOpen.isEmpty()) GTEST_SKIP() << "xdg-utils is not installed";
    // gio is optional: without it only the GLib comparison is left out.
    const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
    const QByteArray https = "MimeType=x-scheme-handler/https;text/html;\n";
    const QByteArray gone = "[Desktop Entry]\nType=Application\nName=Gone\nExec=/nonexistent/web %u\n" + https;
    // The rows hold no expected answers. Those come from the tools at run time, so a new row needs
    // only a description and its files.
    const struct {
        const char* setup;
        std::vector<PlantedFile> files;
    } setups[] = {
        {"a default that declares no type",
         {{"home-config/mimeapps.list", "[Default Applications]\nx-scheme-handler/https=plain.desktop;firefox.desktop;\n"},
          {"system-data/applications/plain.desktop", entry("plain", {})},
          {"system-data/applications/firefox.desktop", entry("firefox", https)}}},
        {"a default whose program is missing, then another list's default",
         {{"home-config/mimeapps.list", "[Default Applications]\nx-scheme-handler/https=gone.desktop\n"},
          {"system-config/mimeapps.list", "[Default Applications]\nx-scheme-handler/https=firefox.desktop\n"},
          {"system-data/applications/gone.desktop", gone},
          {"system-data/applications/firefox.desktop", entry("firefox", https)},
          {"system-data/applications/chromium.desktop", entry("chromium", https + "InitialPreference=3\n")}}},
        {"a desktop's own list first",
         {{"home-config/x-generic-mimeapps.list", "[Default Applications]\nx-scheme-handler/https=chromium.desktop\n"},
          {"home-config/mimeapps.list", "[Default Applications]\nx-scheme-handler/https=firefox.desktop\n"},
          {"system-data/applications/firefox.desktop", entry("firefox", https)},
          {"system-data/applications/chromium.desktop", entry("chromium", https)}}},
        {"a default in mimeinfo.cache",
         {{"system-data/applications/mimeinfo.cache", "[MIME Cache]\nx-scheme-handler/https=chromium.desktop;firefox.desktop;\n"},
          {"system-data/applications/firefox.desktop", entry("firefox", https)},
          {"system-data/applications/chromium.desktop", entry("chromium", https)}}},
        {"the highest InitialPreference of the entries that mention the type",
         {{"system-data/applications/firefox.desktop", entry("firefox", https)},
          {"home-data/applications/web/chromium.desktop", entry("web/chromium", https + "InitialPreference=5\n")}}},
        {"a vendor folder",
         {{"home-config/mimeapps.list", "[Default Applications]\nx-scheme-handler/https=vendor-web.desktop\n"},
          {"system-data/applications/vendor/web.desktop", entry("vendor/web", {})}}},
        {"a user's subfolder before the system's own file",
         {{"home-config/mimeapps.list", "[Default Applications]\nx-scheme-handler/https=firefox.desktop\n"},
          {"system-data/applications/firefox.desktop", entry("firefox", https)},
          {"home-data/applications/sub/firefox.desktop", entry("sub/firefox", {})}}},
        {"deep below the user's folder",
         {{"home-config/mimeapps.list", "[Default Applications]\nx-scheme-handler/https=vendor-web.desktop\n"},
          {"system-data/applications/vendor/web.desktop", entry("vendor/web", {})},
          {"home-data/applications/a/b/vendor-web.desktop", entry("a/b/vendor-web", {})}}},
    };
    for (const auto& each : setups) {
        SCOPED_TRACE(each.setup);
        // This removes the recorder and the last result along with the old entries, so SetUp()
        // must follow before anything is started.
        QDir(desktop.root.path()).removeRecursively();
        SetUp();
        for (const PlantedFile& file : each.files) DesktopFolders::put(desktop.root.path(), QString::fromLatin1(file.path), file.text);
        const QString named = run(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/https")});
        ASSERT_FALSE(named.isEmpty());
        // The search path is the one run() hands to the tools, so both sides judge alike whether
        // an entry's program exists.
        const auto ids = genericDefault::defaultIDs(desktop.folders, QStringLiteral("x-scheme-handler/https"),
                                                    {QProcessEnvironment::systemEnvironment().value(QStringLiteral("PATH")).split(QLatin1Char(':')), {}});
        ASSERT_TRUE(ids.has_value());
        EXPECT_EQ(*ids, QStringList{named});

        if (!gio.isEmpty()) {
            // Only the first line names the default; the lines after it list other applications.
            const QString answer = run(gio, {QStringLiteral("mime"), QStringLiteral("x-scheme-handler/https")}).section(QLatin1Char('\n'), 0, 0);
            const ApplicationIndex index(desktop.folders);
            QStringList glibEntries = index.defaultIDs(QStringLiteral("x-scheme-handler/https"));
            if (const auto handlers = index.handlers(QStringLiteral("x-scheme-handler/https")); !handlers.empty()) {
                glibEntries.append(handlers.front().id);
            }
            // Without a default gio words its answer differently and nothing is compared.
            // Otherwise the ID is what follows the last ": ", such as firefox.desktop.
            if (answer.startsWith(QLatin1String("Default application"))) {
                EXPECT_TRUE(glibEntries.contains(answer.section(QStringLiteral(": "), -1))) << answer.toStdString();
            }
        }

        // Whatever is read below must come from this launch.
        QFile::remove(ran);
        run(xdgOpen, {QStringLiteral("https://x.test/page")});
        const QString started = QString::fromUtf8(readFile(ran));
        ASSERT_FALSE(started.isEmpty());
        const auto files = genericDefault::entryFiles(desktop.folders, named);
        ASSERT_TRUE(files.has_value());
        QStringList labels;
        for (const QString& path : *files) {
            // Turns a path back into its label: .../home-data/applications/a/b/vendor-web.desktop
            // becomes a/b/vendor-web.desktop, and dropping the 8 characters of ".desktop" leaves
            // a/b/vendor-web.
            labels.append(QFileInfo(path).absoluteFilePath().section(QStringLiteral("/applications/"), 1).chopped(8));
        }
        // Comparing whole lists also demands that exactly one file was read for the ID; a second
        // candidate fails even if the right one is among them.
        EXPECT_EQ(labels, QStringList{started});
    }
}

}  // namespace
}  // namespace quillon::test
