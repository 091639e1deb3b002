// The login item as an XDG autostart entry: the Exec quoting of the Desktop Entry
// rules, the file written, accepted by desktop-file-validate and read back by a
// new instance (as after a restart), hand-made entries that a desktop turned off,
// and removal.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include "platform/session/autostart/DesktopEntryText.h"
#include "platform/session/autostart/XdgAutostartEntry.h"
#include "tests/support/SmallFileSystem.h"
#include "tests/support/TempFolders.h"

namespace quillon {
namespace {

// A space or a semicolon only calls for surrounding double quotes, whereas dollar, double quote,
// backtick and backslash also get a backslash in front. A percent sign is doubled without quotes,
// because a single one starts a field code in Exec. An empty argument becomes a pair of quotes, or
// it would vanish from the line. execLine escapes again for the file: the one backslash in its
// argument becomes two by quoting and four in the result.
TEST(DesktopEntryTextTest, ArgumentsAreQuotedOnlyWhenTheyHoldReservedCharacters) {
    struct Case {
        QString argument;
        QString quoted;
    };
    const std::vector<Case> cases{
        {QStringLiteral("/opt/QuillonTodo.app/bin/quillon-todo"), QStringLiteral("/opt/QuillonTodo.app/bin/quillon-todo")},
        {QStringLiteral("/home/a b/QuillonTodo.app/bin/quillon-todo"), QStringLiteral("\"/home/a b/QuillonTodo.app/bin/quillon-todo\"")},
        {QStringLiteral("/x/$HOME\"`\\y"), QStringLiteral("\"/x/\\$HOME\\\"\\`\\\\y\"")},
        {QStringLiteral("/x/100%"), QStringLiteral("/x/100%%")},
        {QStringLiteral("/x/a;b"), QStringLiteral("\"/x/a;b\"")},
        {QString(), QStringLiteral("\"\"")},
    };
    for (const Case& c : cases) EXPECT_EQ(desktopEntry::quoteArgument(c.argument), c.quoted) << c.argument.toStdString();
    // The string level escapes the backslashes of the quoting once more.
    EXPECT_EQ(desktopEntry::execLine({QStringLiteral("/a\\b c"), QStringLiteral("--x")}),
              QStringLiteral("\"/a\\\\\\\\b c\" --x"));
}

// Comments, blank lines and a localised key pass, and a key repeated in another group is no
// duplicate. Refused are an entry before the first group, a first group other than Desktop Entry,
// a line without an equals sign, a key given twice in the main group, and empty text.
TEST(DesktopEntryTextTest, OnlyWellFormedEntriesParse) {
    EXPECT_TRUE(desktopEntry::parseMainGroup(QStringLiteral("# c\n[Desktop Entry]\nName=A\nName[zh_CN]=B\n\n[Other]\nName=C\n")));
    EXPECT_FALSE(desktopEntry::parseMainGroup(QStringLiteral("Name=A\n[Desktop Entry]\n")));
    EXPECT_FALSE(desktopEntry::parseMainGroup(QStringLiteral("[Other]\n[Desktop Entry]\nName=A\n")));
    EXPECT_FALSE(desktopEntry::parseMainGroup(QStringLiteral("[Desktop Entry]\nnot an entry\n")));
    EXPECT_FALSE(desktopEntry::parseMainGroup(QStringLiteral("[Desktop Entry]\nName=A\nName=B\n")));
    EXPECT_FALSE(desktopEntry::parseMainGroup(QString()));
}

class AutostartEntryTest : public ::testing::Test {
protected:
    // Each call builds a new instance on the same folder, so what it reports must come from the
    // file and not from memory. The default executable path contains a space, which forces the
    // quoting checked in the Exec line.
    XdgAutostartEntry entry(const QString& executable = QStringLiteral("/opt/Quillon Apps/QuillonTodo.app/bin/quillon-todo")) {
        return XdgAutostartEntry(xdg.config(), QStringLiteral("dev.quillon.todo"), executable, QStringLiteral("PirelMenu"));
    }
    // Spells out the expected location by hand, so that a change in where entries are written
    // fails the tests.
    QString path() const { return xdg.config() + QStringLiteral("/autostart/dev.quillon.todo.desktop"); }
    test::ScopedXdg xdg;
};

TEST_F(AutostartEntryTest, RegisteringWritesAValidEntryThatARestartReadsBack) {
    XdgAutostartEntry item = entry();
    EXPECT_FALSE(item.isEnabled());
    ASSERT_EQ(item.setEnabled(true), std::nullopt);
    ASSERT_TRUE(QFile::exists(path()));
    const QByteArray text = test::readFile(path());
    EXPECT_TRUE(text.contains("Exec=\"/opt/Quillon Apps/QuillonTodo.app/bin/quillon-todo\" --launched-at-login\n"));
    EXPECT_TRUE(text.startsWith("[Desktop Entry]\nType=Application\n"));
    EXPECT_TRUE(entry().isEnabled());  // a new instance, as after a restart

    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    // Skipping leaves the test here, so the checks that need no validator come first and have
    // already run.
    if (validator.isEmpty()) GTEST_SKIP() << "desktop-file-validate is not installed";
    QProcess process;
    process.start(validator, {path()});
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardOutput().toStdString()
                                     << process.readAllStandardError().toStdString();
    // The messages streamed above are evaluated only on failure, so after a zero exit code the
    // output is still unread here, and a warning printed to it is caught.
    EXPECT_TRUE(process.readAllStandardOutput().trimmed().isEmpty());
}

TEST_F(AutostartEntryTest, UnregisteringRemovesTheEntryAndIsQuietWhenThereIsNone) {
    XdgAutostartEntry item = entry();
    ASSERT_EQ(item.setEnabled(true), std::nullopt);
    ASSERT_EQ(item.setEnabled(false), std::nullopt);
    EXPECT_FALSE(QFile::exists(path()));
    EXPECT_FALSE(item.isEnabled());
    EXPECT_EQ(item.setEnabled(false), std::nullopt);
}

// An entry is on unless Hidden is true or X-GNOME-Autostart-enabled is false; text that does not
// parse, or an empty file, counts as off. Exec here names p rather than the executable passed to
// entry(), so the program it starts is not compared.
TEST_F(AutostartEntryTest, HandMadeEntriesCountAsOnOnlyWhenNotTurnedOff) {
    struct Case {
        const char* text;
        bool enabled;
    };
    const std::vector<Case> cases{
        {"[Desktop Entry]\nType=Application\nName=P\nExec=p\n", true},
        {"[Desktop Entry]\nType=Application\nName=P\nExec=p\nHidden=true\n", false},
        {"[Desktop Entry]\nType=Application\nName=P\nExec=p\nHidden=false\n", true},
        {"[Desktop Entry]\nType=Application\nName=P\nExec=p\nX-GNOME-Autostart-enabled=false\n", false},
        {"[Desktop Entry]\r\nType=Application\r\nHidden = true\r\n", false},
        {"garbage without a group\n", false},
        {"", false},
    };
    QDir().mkpath(xdg.config() + QStringLiteral("/autostart"));
    for (const Case& c : cases) {
        test::writeFile(path(), c.text);
        EXPECT_EQ(entry().isEnabled(), c.enabled) << c.text;
    }
}

TEST_F(AutostartEntryTest, AFolderInTheWayIsReportedNotTakenForAnEntry) {
    QDir().mkpath(path());
    EXPECT_FALSE(entry().isEnabled());
    EXPECT_NE(entry().setEnabled(true), std::nullopt);
    // Turning off succeeds quietly when no entry exists, but a folder under that name is an error:
    // something is still there that was not removed.
    EXPECT_NE(entry().setEnabled(false), std::nullopt);
}

TEST(AutostartEntryOnAFullDisk, AFailedWriteIsReportedAndKeepsTheEntryThatWasThere) {
    test::SmallFileSystem disk;
    const QString folder = disk.path() + QStringLiteral("/autostart");
    QDir().mkpath(folder);
    const QString file = folder + QStringLiteral("/dev.quillon.todo.desktop");
    // An entry the user edited by hand (longer than ours would be, so a partial write cannot match it).
    const QByteArray before = "[Desktop Entry]\nType=Application\nName=PirelMenu\nExec=/opt/old/quillon-todo\n"
                              "X-GNOME-Autostart-Delay=10\n" + QByteArray(200, '#') + "\n";
    test::writeFile(file, before);
    XdgAutostartEntry entry(disk.path(), QStringLiteral("dev.quillon.todo"),
                            QStringLiteral("/opt/QuillonTodo.app/bin/quillon-todo"), QStringLiteral("PirelMenu"));
    // The new entry goes to a new file beside the old one (then takes its name), so a
    // file-size cap must stop a file that starts empty: it is shorter than this entry.
    disk.fill(0, 8);
    // The result is kept and the disk released before any check, so the checks run with the limit
    // lifted.
    const std::optional<Error> error = entry.setEnabled(true);
    disk.release();
    EXPECT_NE(error, std::nullopt) << disk.kind();
    EXPECT_EQ(test::readFile(file), before) << disk.kind();
    // Hidden files are listed as well, so a leftover temporary file fails the test even if its
    // name starts with a dot.
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{QStringLiteral("dev.quillon.todo.desktop")});
}

}  // namespace
}  // namespace quillon
