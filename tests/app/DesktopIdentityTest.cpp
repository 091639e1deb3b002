/*
 * Checks that the desktop entry installed for an app bundle starts that bundle's program, follows
 * the bundle when it moves, and is not written when the identifier is unusable. makeBundle lays
 * out a bundle in a temporary folder and returns its executable's path, which install takes
 * together with the bundle and the target folder. What was written is read back through
 * ApplicationIndex and execCommand::expand, the way a launcher would meet it. install returns an
 * error or nothing, so ASSERT_FALSE marks the calls that must succeed.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "app/identity/DesktopIdentity.h"
#include "platform/workspace/ApplicationIndex.h"
#include "platform/workspace/ExecCommand.h"
#include "tests/support/TempFolders.h"

using namespace quillon;

namespace {

const QString kIdentifier = QStringLiteral("app.quillon.todo.test");

// A bundle as the build installs it: Info.json, the entry template and the icon.
QString makeBundle(const QString& path, const QString& identifier = kIdentifier) {
    QDir().mkpath(path + QStringLiteral("/Resources/Icons"));
    QDir().mkpath(path + QStringLiteral("/bin"));
    test::writeFile(path + QStringLiteral("/Info.json"),
                    QStringLiteral(R"({"CFBundleIdentifier": "%1", "CFBundleName": "QuillonTodo"})").arg(identifier).toUtf8());
    // The template and the icon come from the source tree, so the tests run against the real ones.
    // QFile::copy creates no folders and does not overwrite, hence the mkpath calls above and a
    // fresh path for each bundle.
    QFile::copy(QStringLiteral(QUILLON_SOURCE_DIR "/app/Resources/QuillonTodo.desktop.in"),
                path + QStringLiteral("/Resources/QuillonTodo.desktop.in"));
    QFile::copy(QStringLiteral(QUILLON_SOURCE_DIR "/app/Resources/Icons/QuillonTodo.svg"),
                path + QStringLiteral("/Resources/Icons/QuillonTodo.svg"));
    test::writeFile(path + QStringLiteral("/bin/quillon-todo"), "#!/bin/sh\n");
    QFile::setPermissions(path + QStringLiteral("/bin/quillon-todo"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path + QStringLiteral("/bin/quillon-todo");
}

ApplicationFolders foldersAt(const QString& dataHome) {
    ApplicationFolders folders;
    folders.dataHome = dataHome;
    // A fixed locale keeps the name found in the entry independent of the machine's language.
    folders.locale = QStringLiteral("en_US");
    return folders;
}

}  // namespace

// Whatever the bundle's path holds, the Exec line gives back exactly that one program.
TEST(DesktopIdentity, ExecQuotingGivesBackThePathAsOneArgument) {
    // Each path after the first holds characters that mean something in an Exec line or a shell:
    // spaces, quotes, $, backquotes, backslashes, % field codes, a real tab (the \t before "here")
    // and operators, then non-ASCII letters. None of them needs to exist on disk.
    const QStringList paths{
        QStringLiteral("/opt/QuillonTodo.app/bin/quillon-todo"),
        QStringLiteral("/home/ann/My Apps/QuillonTodo.app/bin/quillon-todo"),
        QStringLiteral("/tmp/it's \"quoted\"/bin/quillon-todo"),
        QStringLiteral("/tmp/$HOME `x` \\back\\slash/bin/quillon-todo"),
        QStringLiteral("/tmp/100%/%f/bin/quillon-todo"),
        QStringLiteral("/tmp/tab\there;semi&amp(paren)*?#~<>|/bin/quillon-todo"),
        QStringLiteral("/tmp/新建文件夹/bin/quillon-todo"),
    };
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        DesktopApplication application;
        application.exec = desktopIdentity::execArgument(path);
        const auto command = execCommand::expand(application, {});
        ASSERT_TRUE(command);
        EXPECT_EQ(command->program, path);
        EXPECT_TRUE(command->arguments.isEmpty());
    }
    // The round trip would also pass if quoting and parsing shared a mistake, so these two checks
    // pin the text itself. A plain path stays unquoted.
    EXPECT_EQ(desktopIdentity::execArgument(QStringLiteral("/opt/q/bin/quillon-todo")), QStringLiteral("/opt/q/bin/quillon-todo"));
    // The one backslash in the path ends up as four: quoting doubles it, and the string escaping
    // of desktop entries doubles it again.
    EXPECT_EQ(desktopIdentity::execArgument(QStringLiteral("/a b/c\\d")), QStringLiteral("\"/a b/c\\\\\\\\d\""));
}

// First run writes the entry; the same bundle leaves it alone; a moved bundle rewrites it.
// The desktop's own tools accept it and a lookup by its id finds the bundle's program.
TEST(DesktopIdentity, TheEntryIsWrittenOnceAndFollowsTheBundle) {
    test::TempFolder temp;
    const QString dataHome = temp.file(QStringLiteral("data"));
    const QString applications = dataHome + QStringLiteral("/applications");
    const QString first = temp.file(QStringLiteral("Apps/QuillonTodo.app"));
    const QString executable = makeBundle(first);
    const QString entry = applications + QLatin1Char('/') + kIdentifier + QStringLiteral(".desktop");

    desktopIdentity::Outcome outcome{};
    ASSERT_FALSE(desktopIdentity::install(first, executable, applications, &outcome));
    EXPECT_EQ(outcome, desktopIdentity::Outcome::written);
    EXPECT_EQ(test::fileMode(entry), 0600);
    // The outcome alone is only what install reports; an equal modification time shows that the
    // second call left the file untouched.
    const QDateTime written = QFileInfo(entry).lastModified();
    ASSERT_FALSE(desktopIdentity::install(first, executable, applications, &outcome));
    EXPECT_EQ(outcome, desktopIdentity::Outcome::unchanged);
    EXPECT_EQ(QFileInfo(entry).lastModified(), written);

    const QString moved = temp.file(QStringLiteral("Other Place/QuillonTodo.app"));
    // QDir::rename does not create the target's parent folder. The space in "Other Place" also
    // makes the rewritten Exec line need quoting.
    QDir().mkpath(QFileInfo(moved).absolutePath());
    ASSERT_TRUE(QDir().rename(first, moved));
    const QString movedExecutable = moved + QStringLiteral("/bin/quillon-todo");
    ASSERT_FALSE(desktopIdentity::install(moved, movedExecutable, applications, &outcome));
    EXPECT_EQ(outcome, desktopIdentity::Outcome::written);
    // Hidden files are listed too, so a leftover with a leading dot would show. One name is
    // expected because the identifier, and with it the entry's file name, did not change with the
    // move.
    EXPECT_EQ(QDir(applications).entryList(QDir::Files | QDir::Hidden), QStringList{kIdentifier + QStringLiteral(".desktop")})
        << "no temporary file is left";

    // Built after the rewrite, so the lookup has to give the moved bundle's icon and program; the
    // old paths no longer exist.
    const ApplicationIndex index(foldersAt(dataHome));
    const auto found = index.application(kIdentifier + QStringLiteral(".desktop"));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->name, QStringLiteral("QuillonTodo"));
    EXPECT_EQ(found->iconName, moved + QStringLiteral("/Resources/Icons/QuillonTodo.svg"));
    EXPECT_TRUE(QFileInfo(found->iconName).isFile());
    const auto command = execCommand::expand(*found, {});
    ASSERT_TRUE(command);
    EXPECT_EQ(command->program, movedExecutable);

    const QString validate = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    // Comes last because a skip ends the test here; the checks above still run on machines without
    // the tool.
    if (validate.isEmpty()) GTEST_SKIP() << "desktop-file-validate is not installed (scripts/packages.txt has it)";
    QProcess check;
    check.start(validate, {entry});
    ASSERT_TRUE(check.waitForFinished(30000));
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString() << check.readAllStandardError().toStdString();
    // The tool can print warnings and still exit with 0. The message of the exit code check reads
    // the output only when that check fails, so after a pass it is still unread here.
    EXPECT_TRUE(check.readAllStandardOutput().trimmed().isEmpty()) << "no warnings either";
}

TEST(DesktopIdentity, ABundleWithoutAUsableIdentifierWritesNothing) {
    test::TempFolder temp;
    const QString applications = temp.file(QStringLiteral("applications"));
    struct Case {
        const char* name;
        QString identifier;
    };
    // QString() is passed on explicitly, so makeBundle's default does not apply and Info.json gets
    // an empty identifier. The other two contain a slash, which would turn the entry's file name
    // into a path.
    for (const Case& c : {Case{"none", QString()}, Case{"a path", QStringLiteral("../escape")},
                          Case{"a slash", QStringLiteral("app/quillon")}}) {
        SCOPED_TRACE(c.name);
        const QString bundle = temp.file(QStringLiteral("%1/QuillonTodo.app").arg(QString::fromLatin1(c.name)));
        const QString executable = makeBundle(bundle, c.identifier);
        const auto error = desktopIdentity::install(bundle, executable, applications);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->domain, kApplicationDomain);
        // The folder is shared by the cases and must not even be created, so a refused identifier
        // leaves no trace.
        EXPECT_FALSE(QFileInfo::exists(applications));
    }
}
