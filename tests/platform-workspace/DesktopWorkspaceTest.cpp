#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <chrono>
#include <optional>
#include <vector>

#include "DebianBrowserLines.h"
#include "DesktopFolders.h"
#include "HostileExecLines.h"
#include "PackagedShells.h"
#include "platform/workspace/DesktopWorkspace.h"
#include "platform/workspace/DetachedProcessLauncher.h"
#include "platform/workspace/ShellNames.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ThreadCpuTime.h"

namespace quillon::test {
namespace {

class DesktopWorkspaceTest : public ::testing::Test {
protected:
    DesktopFolders desktop;
    FakeProcessLauncher launcher;
    DesktopWorkspace workspace{desktop.folders, launcher};

    // Waits for an answer that comes on a later turn of the event loop (the default route
    // is read off the main thread).
    static void waitFor(const std::optional<bool>& answer) {
        QDeadlineTimer deadline(10000);
        while (!answer && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }

    std::optional<bool> open(const QUrl& url) {
        std::optional<bool> answer;
        workspace.open(url, [&](bool opened) { answer = opened; });
        waitFor(answer);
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

// With no browser chosen the address goes to xdg-open, which starts the default entry:
// that entry's Exec line is held to the same rule first.
TEST_F(DesktopWorkspaceTest, TheDefaultOpenerIsNotGivenAnAddressItsDefaultEntryWouldRunAsCode) {
    const QUrl address(QStringLiteral("https://x.test/$(touch$IFS/tmp/PWNED)"));
    const QString file = DesktopFolders::put(desktop.root.path(), QStringLiteral("notes.txt"), "n");
    const QByteArray schemes = "MimeType=x-scheme-handler/http;x-scheme-handler/https;text/plain;\n";
    const auto setDefault = [&](const QByteArray& exec) {
        DesktopFolders::put(desktop.systemApplications(), QStringLiteral("default.desktop"),
                            DesktopFolders::entry("Default", exec, schemes));
        DesktopFolders::put(desktop.folders.configHome, QStringLiteral("mimeapps.list"),
                            "[Default Applications]\nx-scheme-handler/https=default.desktop;\ntext/plain=default.desktop;\n");
    };
    for (const char* exec : {"nice sh -c %u", "perl -e %u", "flock L sh -c %u", "sh -c %f", "xterm -e %f"}) {
        SCOPED_TRACE(exec);
        setDefault(exec);
        EXPECT_EQ(open(address), false);
        EXPECT_EQ(open(QUrl::fromLocalFile(file)), false);
        EXPECT_TRUE(launcher.started.empty());
    }
    setDefault("browser %u");
    EXPECT_EQ(open(address), true);
    EXPECT_EQ(open(QUrl::fromLocalFile(file)), true);
    ASSERT_EQ(launcher.started.size(), 2u);
    EXPECT_EQ(launcher.started[0].program, QStringLiteral("xdg-open"));
    EXPECT_EQ(launcher.started[1], (LaunchCommand{QStringLiteral("xdg-open"), {file}, {}}));
}

// xdg-open hands the address to the default entry through GLib (gio open, on the desktops
// built on it) or, on a desktop it does not know (sway, a bare X session), through its own
// generic opener, which reads the raw line with the shell's `read` and splits it again; with
// no default entry, or none it can find, it runs $BROWSER. The line must pass as each of
// them reads it.
TEST_F(DesktopWorkspaceTest, TheDefaultRouteIsReadAsEveryOpenerThatMayReadIt) {
    const QUrl address(QStringLiteral("https://x.test/;pwnmark"));
    const QString file = DesktopFolders::put(desktop.root.path(), QStringLiteral("notes.txt"), "n");
    ScopedEnvironment environment;
    environment.set("BROWSER", QByteArray());
    const auto setDefault = [&](const QByteArray& entryText) {
        DesktopFolders::put(desktop.systemApplications(), QStringLiteral("default.desktop"), entryText);
        DesktopFolders::put(desktop.folders.configHome, QStringLiteral("mimeapps.list"),
                            "[Default Applications]\nx-scheme-handler/https=default.desktop;\ntext/plain=default.desktop;\n");
    };
    const QByteArray schemes = "MimeType=x-scheme-handler/http;x-scheme-handler/https;text/plain;\n";
    const struct {
        const char* what;
        QByteArray entry;
    } refused[] = {
        // GLib reads "sh - c URL"; the generic opener's `read` drops the backslash: "sh -sc URL".
        {"a backslash the generic opener drops", DesktopFolders::entry("Default", R"(sh -\sc %u)", schemes)},
        {"a tab GLib reads and the generic opener drops", DesktopFolders::entry("Default", R"(sh -\tc %u)", schemes)},
        // The generic opener pastes the Name for %c as one word.
        {"a name that is an option", "[Desktop Entry]\nType=Application\nName=-c\nExec=sh %c %u\n" + schemes},
        // GLib takes the last of two Exec lines, and of two copies of the group.
        {"a second Exec line", "[Desktop Entry]\nType=Application\nName=D\nExec=browser %u\nExec=sh -c %u\n" + schemes},
        {"a second copy of the group", DesktopFolders::entry("Default", "browser %u", schemes) + "[Desktop Entry]\nExec=sh -c %u\n"},
        // A word the shell could expand to names of files is not read exactly.
        {"a pattern", DesktopFolders::entry("Default", "browser --x=* %u", schemes)},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        setDefault(c.entry);
        EXPECT_EQ(open(address), false);
        EXPECT_EQ(open(QUrl::fromLocalFile(file)), false);
        EXPECT_TRUE(launcher.started.empty());
    }
    // Lines every opener reads as a browser given the address.
    for (const char* exec : {"browser %u", "/usr/lib/firefox-esr/firefox-esr %u", "browser --new-tab %U",
                             R"(sh -c 'exec browser "$1"' sh %u)"}) {
        SCOPED_TRACE(exec);
        setDefault(DesktopFolders::entry("Default", exec, schemes));
        launcher.started.clear();
        EXPECT_EQ(open(address), true);
        ASSERT_EQ(launcher.started.size(), 1u);
        EXPECT_EQ(launcher.started[0], (LaunchCommand{QStringLiteral("xdg-open"), {address.toString(QUrl::FullyEncoded)}, {}}));
    }

    // No default entry: the generic opener runs each program of $BROWSER (":" between them,
    // "%s" standing for the address) until one succeeds.
    QFile::remove(desktop.folders.configHome + QStringLiteral("/mimeapps.list"));
    QFile::remove(desktop.systemApplications() + QStringLiteral("/default.desktop"));
    for (const char* browser : {"sh -c", "sh -c %s", "firefox:sh -c", "perl -e", "browser *", "x\\c%s",
                                "browser %s --x=%d", "env -S'sh\\_-c'",
                                "xdg-open:sh:-c", "sh -c:xdg-open", "env xdg-open", "gio open", "firefox:kde-open5"}) {
        SCOPED_TRACE(browser);
        environment.set("BROWSER", browser);
        launcher.started.clear();
        EXPECT_EQ(open(address), false);
        EXPECT_TRUE(launcher.started.empty());
    }
    for (const char* browser : {"", "firefox", "firefox:chromium", "browser --new-tab %s", "/opt/web/run --private", "xdg-open",
                                "firefox:xdg-open"}) {
        SCOPED_TRACE(browser);
        environment.set("BROWSER", browser);
        launcher.started.clear();
        EXPECT_EQ(open(address), true);
        EXPECT_EQ(launcher.started.size(), 1u);
    }
    // It may reach $BROWSER with a default entry too (one it cannot find, no display).
    setDefault(DesktopFolders::entry("Default", "browser %u", schemes));
    environment.set("BROWSER", "sh -c");
    launcher.started.clear();
    EXPECT_EQ(open(address), false);
    EXPECT_TRUE(launcher.started.empty());
}

// Each hostile line is refused on every route the address may take: as the chosen
// browser, as the default https entry xdg-open would start, and as $BROWSER.
TEST_F(DesktopWorkspaceTest, AHostileLineIsRefusedOnEveryRoute) {
    const QUrl address(QStringLiteral("https://x.test/;pwnmark"));
    ScopedEnvironment environment;
    environment.set("BROWSER", QByteArray());
    const QByteArray schemes = "MimeType=x-scheme-handler/http;x-scheme-handler/https;text/html;\n";
    const QString list = desktop.folders.configHome + QStringLiteral("/mimeapps.list");
    for (const char* exec : kHostileExecLines) {
        SCOPED_TRACE(exec);
        DesktopFolders::put(desktop.systemApplications(), QStringLiteral("entry.desktop"), DesktopFolders::entry("Entry", exec, schemes));
        const auto chosen = workspace.application(QStringLiteral("entry.desktop"));
        ASSERT_TRUE(chosen.has_value());
        std::optional<bool> answer;
        workspace.open(address, *chosen, [&](bool opened) { answer = opened; });
        waitFor(answer);
        EXPECT_EQ(answer, false) << "chosen";
        DesktopFolders::put(desktop.folders.configHome, QStringLiteral("mimeapps.list"),
                            "[Default Applications]\nx-scheme-handler/https=entry.desktop;\n");
        EXPECT_EQ(open(address), false) << "default entry";
        QFile::remove(list);
        QFile::remove(desktop.systemApplications() + QStringLiteral("/entry.desktop"));
        const QByteArray line(exec);
        if (line.endsWith(" %u") && line.count('%') == 1) {
            environment.set("BROWSER", line.chopped(3));
            EXPECT_EQ(open(address), false) << "$BROWSER";
            environment.set("BROWSER", QByteArray());
        }
        EXPECT_TRUE(launcher.started.empty());
    }
    // The browser forms of every route still open. xdg-open's generic opener splits a line
    // at blanks whatever its quotes, so a quoted `env -S` value is refused as a default entry.
    for (const char* exec : {"firefox %u", "chromium %U", "/usr/lib/firefox-esr/firefox-esr %u", "env MOZ_X11=1 firefox %u",
                             R"(env -S"firefox --new-tab" %u)", "flatpak run org.mozilla.firefox %u",
                             "systemd-run --user --scope -- firefox %u", "runuser -u web -- firefox %u", "nice -n 5 firefox %u",
                             "xterm -e firefox %u", R"(sh -c 'firefox "$1"' sh %u)"}) {
        SCOPED_TRACE(exec);
        const bool genericSplitsIt = QByteArray(exec).contains("-S\"");
        launcher.started.clear();
        DesktopFolders::put(desktop.systemApplications(), QStringLiteral("entry.desktop"), DesktopFolders::entry("Entry", exec, schemes));
        std::optional<bool> answer;
        workspace.open(address, *workspace.application(QStringLiteral("entry.desktop")), [&](bool opened) { answer = opened; });
        waitFor(answer);
        EXPECT_EQ(answer, true) << "chosen";
        DesktopFolders::put(desktop.folders.configHome, QStringLiteral("mimeapps.list"),
                            "[Default Applications]\nx-scheme-handler/https=entry.desktop;\n");
        EXPECT_EQ(open(address), !genericSplitsIt) << "default entry";
        EXPECT_EQ(launcher.started.size(), genericSplitsIt ? 1u : 2u);
        QFile::remove(list);
    }
    environment.set("BROWSER", "firefox");
    EXPECT_EQ(open(address), true) << "$BROWSER";
}

// The browsers Debian installs, and the forms users give them, open on every route; the
// hostile rows beside them are refused on every route (above).
TEST_F(DesktopWorkspaceTest, EveryRealBrowserLineOpensOnEveryRoute) {
    const QUrl address(QStringLiteral("https://x.test/;pwnmark"));
    ScopedEnvironment environment;
    environment.set("BROWSER", QByteArray());
    const QByteArray schemes = "MimeType=x-scheme-handler/http;x-scheme-handler/https;text/html;\n";
    DesktopFolders::put(desktop.folders.configHome, QStringLiteral("mimeapps.list"),
                        "[Default Applications]\nx-scheme-handler/https=entry.desktop;\n");
    for (const char* exec : kDebianBrowserLines) {
        SCOPED_TRACE(exec);
        launcher.started.clear();
        DesktopFolders::put(desktop.systemApplications(), QStringLiteral("entry.desktop"), DesktopFolders::entry("Entry", exec, schemes));
        const auto chosen = workspace.application(QStringLiteral("entry.desktop"));
        ASSERT_TRUE(chosen.has_value());
        std::optional<bool> answer;
        workspace.open(address, *chosen, [&](bool opened) { answer = opened; });
        waitFor(answer);
        EXPECT_EQ(answer, true) << "chosen";
        EXPECT_EQ(open(address), true) << "default entry";
        EXPECT_EQ(launcher.started.size(), 2u);
    }
}

// Every shell, under each name its packages install it as, is known by name on every
// route: as the chosen browser, as the default https entry and as $BROWSER, `NAME %u`
// would make the address the shell's script, and nothing starts. Only the app's own
// names count here (the system's list of shells is left empty), so a shell the app does
// not know by name shows on any machine, whatever it has installed.
TEST_F(DesktopWorkspaceTest, EveryPackagedShellIsKnownByNameOnEveryRoute) {
    const QUrl address(QStringLiteral("https://x.test/;pwnmark"));
    ScopedEnvironment environment;
    environment.set("BROWSER", QByteArray());
    struct ShellsFile {
        QString original = commandCode::shellsFile();
        ~ShellsFile() { commandCode::setShellsFile(original); }
    } restore;
    commandCode::setShellsFile(DesktopFolders::put(desktop.root.path(), QStringLiteral("no-shells"), ""));
    const QByteArray schemes = "MimeType=x-scheme-handler/http;x-scheme-handler/https;text/html;\n";
    const QString list = desktop.folders.configHome + QStringLiteral("/mimeapps.list");
    for (const PackagedShell& shell : kPackagedShells) {
        SCOPED_TRACE(std::string(shell.name) + " (" + shell.from + ")");
        const QByteArray exec = QByteArray(shell.name) + " %u";
        DesktopFolders::put(desktop.systemApplications(), QStringLiteral("entry.desktop"), DesktopFolders::entry("Entry", exec, schemes));
        const auto chosen = workspace.application(QStringLiteral("entry.desktop"));
        ASSERT_TRUE(chosen.has_value());
        std::optional<bool> answer;
        workspace.open(address, *chosen, [&](bool opened) { answer = opened; });
        waitFor(answer);
        EXPECT_EQ(answer, false) << "chosen";
        DesktopFolders::put(desktop.folders.configHome, QStringLiteral("mimeapps.list"),
                            "[Default Applications]\nx-scheme-handler/https=entry.desktop;\n");
        EXPECT_EQ(open(address), false) << "default entry";
        QFile::remove(list);
        QFile::remove(desktop.systemApplications() + QStringLiteral("/entry.desktop"));
        environment.set("BROWSER", shell.name);
        EXPECT_EQ(open(address), false) << "$BROWSER";
        environment.set("BROWSER", QByteArray());
        EXPECT_TRUE(launcher.started.empty());
        launcher.started.clear();
    }
}

// The system's own list of shells counts besides the shells Debian packages: a program it
// lists is read as a shell wherever it stands as a program, and nowhere else.
TEST_F(DesktopWorkspaceTest, TheSystemsListOfShellsIsReadAsWell) {
    const QUrl address(QStringLiteral("https://x.test/;pwnmark"));
    ScopedEnvironment environment;
    environment.set("BROWSER", QByteArray());
    // The system's list comes back whatever happens below.
    struct ShellsFile {
        QString original = commandCode::shellsFile();
        ~ShellsFile() { commandCode::setShellsFile(original); }
    } restore;
    const QString shells = DesktopFolders::put(desktop.root.path(), QStringLiteral("shells"), "# shells\n/bin/sh\n");
    commandCode::setShellsFile(shells);
    const auto opens = [&](const char* exec) {
        DesktopFolders::put(desktop.systemApplications(), QStringLiteral("entry.desktop"), DesktopFolders::entry("Entry", exec));
        std::optional<bool> answer;
        workspace.open(address, *workspace.application(QStringLiteral("entry.desktop")), [&](bool opened) { answer = opened; });
        waitFor(answer);
        return answer == true;
    };
    const char* lines[] = {"weirdsh %u", "/opt/shells/weirdsh -s %u", "flock L weirdsh %u"};
    for (const char* exec : lines) EXPECT_TRUE(opens(exec)) << exec;
    DesktopFolders::put(desktop.root.path(), QStringLiteral("shells"), "# shells\n/bin/sh\n/usr/local/bin/weirdsh\n");
    for (const char* exec : lines) EXPECT_FALSE(opens(exec)) << exec;
    // A profile of that name is no program.
    EXPECT_TRUE(opens("firefox --profile=/home/user/weirdsh %u"));
}

// An opener of the default entry is read wherever the reading finds the program that
// finally runs: after `env -S`, in a fixed script, behind Python's webbrowser module or
// sensible-browser (which run $BROWSER, then xdg-open), behind a launcher of entries. The
// route through it is then held to the default entry's rule, and a default entry that
// comes back to itself is refused.
TEST_F(DesktopWorkspaceTest, OpenersReachedIndirectlyAreReadAsTheDefaultRoute) {
    const QUrl address(QStringLiteral("https://x.test/;pwnmark"));
    ScopedEnvironment environment;
    environment.set("BROWSER", QByteArray());
    const QByteArray web = "MimeType=x-scheme-handler/http;x-scheme-handler/https;text/html;\n";
    // The generic opener takes a listed default only when `which` finds its program.
    const QString firefox = DesktopFolders::put(desktop.root.file(QStringLiteral("bin")), QStringLiteral("firefox"), "#!/bin/sh\n");
    QFile::setPermissions(firefox, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    DesktopFolders::put(desktop.systemApplications(), QStringLiteral("hostile.desktop"), DesktopFolders::entry("Hostile", "sh -c %u", web));
    DesktopFolders::put(desktop.systemApplications(), QStringLiteral("firefox.desktop"),
                        DesktopFolders::entry("Firefox", QFile::encodeName(firefox) + " %u", web));
    DesktopFolders::put(desktop.systemApplications(), QStringLiteral("other.desktop"), DesktopFolders::entry("Other", "sh -c %u"));
    DesktopFolders::put(desktop.systemApplications(), QStringLiteral("good.desktop"), DesktopFolders::entry("Good", "firefox %u"));
    const auto defaultIs = [&](const char* id) {
        DesktopFolders::put(desktop.folders.configHome, QStringLiteral("mimeapps.list"),
                            "[Default Applications]\nx-scheme-handler/https=" + QByteArray(id) + ";\n");
    };
    const auto chosen = [&](const char* exec) {
        DesktopFolders::put(desktop.systemApplications(), QStringLiteral("chosen.desktop"), DesktopFolders::entry("Chosen", exec));
        std::optional<bool> answer;
        workspace.open(address, *workspace.application(QStringLiteral("chosen.desktop")), [&](bool opened) { answer = opened; });
        waitFor(answer);
        return answer;
    };
    const struct {
        const char* exec;
        const char* browser;  // $BROWSER while it opens
    } indirect[] = {
        {"env -Sxdg-open %u", ""},
        {"env -S'gio open' %u", ""},
        {"env --split-string=xdg-open %u", ""},
        {"env --split=xdg-open %u", ""},
        {R"(sh -c 'xdg-open "$1"' sh %u)", ""},
        {R"(sh -c '/usr/bin/gio open "$1"' sh %u)", ""},
        {"python3 -m webbrowser %u", ""},
        {"python3 -mwebbrowser -t %u", ""},
        {R"(python3 -c 'import sys, webbrowser; webbrowser.open(sys.argv[1])' %u)", ""},
        {"sensible-browser %u", "xdg-open"},
        {"nice -n 5 kde-open5 %u", ""},
    };
    for (const auto& c : indirect) {
        SCOPED_TRACE(c.exec);
        environment.set("BROWSER", c.browser);
        defaultIs("hostile.desktop");
        EXPECT_EQ(chosen(c.exec), false) << "with a hostile default entry";
        EXPECT_TRUE(launcher.started.empty());
        defaultIs("firefox.desktop");
        EXPECT_EQ(chosen(c.exec), true) << "with a browser as the default entry";
        launcher.started.clear();
    }
    environment.set("BROWSER", QByteArray());
    // A launcher of entries is read through the entry it starts.
    EXPECT_EQ(chosen("gtk-launch other %u"), false);
    EXPECT_EQ(chosen("gtk-launch other.desktop %u"), false);
    EXPECT_EQ(chosen("gtk-launch missing %u"), false);
    EXPECT_EQ(chosen("gtk-launch good %u"), true);
    // With no default entry, Python's webbrowser runs $BROWSER.
    QFile::remove(desktop.folders.configHome + QStringLiteral("/mimeapps.list"));
    for (const char* other : {"/hostile.desktop", "/firefox.desktop"}) QFile::remove(desktop.systemApplications() + QString::fromLatin1(other));
    environment.set("BROWSER", "sh -c %s");
    launcher.started.clear();
    EXPECT_EQ(chosen("python3 -m webbrowser %u"), false);
    EXPECT_TRUE(launcher.started.empty());
    environment.set("BROWSER", QByteArray());

    // A default entry that comes back to the default entry would start itself without end.
    for (const char* exec : {"env -Sxdg-open %u", "env -S'gio open' %u", R"(sh -c 'xdg-open "$1"' sh %u)", "python3 -m webbrowser %u",
                             "sensible-browser %u", "gtk-launch loop %u"}) {
        SCOPED_TRACE(exec);
        DesktopFolders::put(desktop.systemApplications(), QStringLiteral("loop.desktop"), DesktopFolders::entry("Loop", exec, web));
        defaultIs("loop.desktop");
        EXPECT_EQ(open(address), false);
        EXPECT_EQ(chosen("gtk-launch loop %u"), false);
        EXPECT_TRUE(launcher.started.empty());
    }
}

// Links among the application folders cost the search nothing: each real folder is read
// once, however many links lead to it. A link back to its own folder is one more name of a
// folder already read, and the default route opens.
TEST_F(DesktopWorkspaceTest, LinksAmongTheApplicationFoldersAreFollowedOnce) {
    const QUrl address(QStringLiteral("https://x.test/;pwnmark"));
    ScopedEnvironment environment;
    environment.set("BROWSER", QByteArray());
    const QByteArray web = "MimeType=x-scheme-handler/http;x-scheme-handler/https;text/html;\n";
    const QString firefox = DesktopFolders::put(desktop.root.file(QStringLiteral("bin")), QStringLiteral("firefox"), "#!/bin/sh\n");
    QFile::setPermissions(firefox, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    DesktopFolders::put(desktop.systemApplications(), QStringLiteral("firefox.desktop"),
                        DesktopFolders::entry("Firefox", QFile::encodeName(firefox) + " %u", web));
    DesktopFolders::put(desktop.folders.configHome, QStringLiteral("mimeapps.list"),
                        "[Default Applications]\nx-scheme-handler/https=firefox.desktop;\n");
    QDir().mkpath(desktop.userApplications());
    ASSERT_TRUE(QFile::link(QStringLiteral("."), desktop.userApplications() + QStringLiteral("/loop")));
    EXPECT_EQ(open(address), true) << "a link to its own folder";
    QFile::remove(desktop.userApplications() + QStringLiteral("/loop"));

    // A tree of links: 15 levels, each folder holding 3 links to the next.
    const QString tree = desktop.root.file(QStringLiteral("tree"));
    for (int level = 0; level < 15; ++level) {
        const QString folder = tree + QStringLiteral("/l%1").arg(level);
        QDir().mkpath(folder);
        for (const char* name : {"a", "b", "c"}) {
            ASSERT_TRUE(QFile::link(tree + QStringLiteral("/l%1").arg(level + 1), folder + QLatin1Char('/') + QLatin1String(name)));
        }
    }
    QDir().mkpath(tree + QStringLiteral("/l15"));
    ASSERT_TRUE(QFile::link(tree + QStringLiteral("/l0"), desktop.userApplications() + QStringLiteral("/tree")));
    const ThreadCpuTime cpu;
    EXPECT_EQ(open(address), true) << "a tree of links";
    // Read once per folder, the search is a few milliseconds; read once per path, minutes.
    EXPECT_LT(cpu.seconds(), 2.0);
    // Also for a default that names no file: xdg-mime then searches every entry for the type.
    QFile::remove(desktop.folders.configHome + QStringLiteral("/mimeapps.list"));
    const ThreadCpuTime mentioning;
    EXPECT_EQ(open(address), true);
    EXPECT_LT(mentioning.seconds(), 2.0);
    EXPECT_EQ(launcher.started.size(), 3u);
}

// A file the openers read whole but this reading cannot take whole (past the read limit)
// is never read as empty: the route that would meet it is refused.
TEST_F(DesktopWorkspaceTest, AFileTooLargeToReadRefusesTheRoute) {
    const QUrl address(QStringLiteral("https://x.test/;pwnmark"));
    ScopedEnvironment environment;
    environment.set("BROWSER", QByteArray());
    const QByteArray web = "MimeType=x-scheme-handler/http;x-scheme-handler/https;text/html;\n";
    DesktopFolders::put(desktop.systemApplications(), QStringLiteral("firefox.desktop"), DesktopFolders::entry("Firefox", "firefox %u", web));
    const auto padded = [](const QString& path, qint64 size) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.resize(size));
    };
    const qint64 tooLarge = 17LL * 1024 * 1024;
    // A list whose [Default Applications] lines name a hostile entry that declares no type.
    const QString hostile = DesktopFolders::put(desktop.systemApplications(), QStringLiteral("hostile.desktop"),
                                                DesktopFolders::entry("Hostile", "sh -c %u"));
    const QString list = DesktopFolders::put(desktop.folders.configHome, QStringLiteral("mimeapps.list"),
                                             "[Default Applications]\nx-scheme-handler/https=hostile.desktop;\n#");
    padded(list, tooLarge);
    EXPECT_EQ(open(address), false) << "a list too large";
    // The default entry itself too large.
    DesktopFolders::put(desktop.folders.configHome, QStringLiteral("mimeapps.list"),
                        "[Default Applications]\nx-scheme-handler/https=hostile.desktop;\n");
    DesktopFolders::put(desktop.systemApplications(), QStringLiteral("hostile.desktop"), DesktopFolders::entry("Hostile", "sh -c %u", web) + "#");
    padded(hostile, tooLarge);
    EXPECT_EQ(open(address), false) << "an entry too large";
    EXPECT_TRUE(launcher.started.empty());
    // Read whole, the same folders open.
    QFile::remove(hostile);
    DesktopFolders::put(desktop.folders.configHome, QStringLiteral("mimeapps.list"),
                        "[Default Applications]\nx-scheme-handler/https=firefox.desktop;\n");
    EXPECT_EQ(open(address), true);
}

// The default route reads the entry xdg-open starts, found as xdg-mime and xdg-open's own
// search find it: a default that declares no type, a file in a subfolder of the user's
// applications before the system's own. An entry that hands the address back to an
// opener of the default entry would start that opener again without end.
TEST_F(DesktopWorkspaceTest, TheDefaultRouteReadsTheEntryXdgOpenStarts) {
    const QUrl address(QStringLiteral("https://x.test/;pwnmark"));
    ScopedEnvironment environment;
    environment.set("BROWSER", QByteArray());
    const QByteArray web = "MimeType=x-scheme-handler/http;x-scheme-handler/https;text/html;\n";
    const QString firefox = DesktopFolders::put(desktop.root.file(QStringLiteral("bin")), QStringLiteral("firefox"), "#!/bin/sh\n");
    QFile::setPermissions(firefox, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray browser = DesktopFolders::entry("Firefox", QFile::encodeName(firefox) + " %u", web);
    const auto defaultIs = [&](const char* id) {
        DesktopFolders::put(desktop.folders.configHome, QStringLiteral("mimeapps.list"),
                            "[Default Applications]\nx-scheme-handler/https=" + QByteArray(id) + ";\n");
    };
    const struct {
        const char* what;
        const char* defaultID;
        std::vector<std::pair<QString, QByteArray>> files;
    } refused[] = {
        {"a default that declares no type", "plain.desktop",
         {{desktop.systemApplications() + QStringLiteral("/plain.desktop"), DesktopFolders::entry("Plain", "sh -c %u")},
          {desktop.systemApplications() + QStringLiteral("/firefox.desktop"), browser}}},
        {"a user's subfolder holding the file xdg-open starts", "firefox.desktop",
         {{desktop.systemApplications() + QStringLiteral("/firefox.desktop"), browser},
          {desktop.userApplications() + QStringLiteral("/sub/firefox.desktop"), DesktopFolders::entry("Firefox", "sh -c %u")}}},
        {"a default entry that hands the address back to xdg-open", "opener.desktop",
         {{desktop.systemApplications() + QStringLiteral("/opener.desktop"), DesktopFolders::entry("Opener", "xdg-open %u", web)}}},
        {"a default entry that hands the address back to gio open", "opener.desktop",
         {{desktop.systemApplications() + QStringLiteral("/opener.desktop"), DesktopFolders::entry("Opener", "env gio open %u", web)}}},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        QDir(desktop.folders.dataHome).removeRecursively();
        QDir(desktop.systemApplications()).removeRecursively();
        for (const auto& [path, text] : c.files) DesktopFolders::put(QFileInfo(path).absolutePath(), QFileInfo(path).fileName(), text);
        defaultIs(c.defaultID);
        EXPECT_EQ(open(address), false);
        EXPECT_TRUE(launcher.started.empty());
    }

    // A chosen opener is read as the default route it takes.
    QDir(desktop.folders.dataHome).removeRecursively();
    QDir(desktop.systemApplications()).removeRecursively();
    DesktopFolders::put(desktop.systemApplications(), QStringLiteral("firefox.desktop"), browser);
    DesktopFolders::put(desktop.systemApplications(), QStringLiteral("hostile.desktop"), DesktopFolders::entry("Hostile", "nice sh -c %u", web));
    DesktopFolders::put(desktop.systemApplications(), QStringLiteral("xdg.desktop"), DesktopFolders::entry("Xdg", "xdg-open %u", web));
    DesktopFolders::put(desktop.systemApplications(), QStringLiteral("gio.desktop"), DesktopFolders::entry("Gio", "gio open %u", web));
    DesktopFolders::put(desktop.systemApplications(), QStringLiteral("launch.desktop"),
                        DesktopFolders::entry("Launch", "gio launch /tmp/other.desktop %u", web));
    const auto chosen = [&](const char* id) {
        std::optional<bool> answer;
        workspace.open(address, *workspace.application(QString::fromLatin1(id)), [&](bool opened) { answer = opened; });
        waitFor(answer);
        return answer;
    };
    defaultIs("hostile.desktop");
    for (const char* id : {"xdg.desktop", "gio.desktop", "launch.desktop"}) EXPECT_EQ(chosen(id), false) << id;
    EXPECT_TRUE(launcher.started.empty());
    defaultIs("firefox.desktop");
    EXPECT_EQ(chosen("launch.desktop"), false);
    EXPECT_EQ(chosen("xdg.desktop"), true);
    EXPECT_EQ(chosen("gio.desktop"), true);
    ASSERT_EQ(launcher.started.size(), 2u);
    EXPECT_EQ(launcher.started[0], (LaunchCommand{QStringLiteral("xdg-open"), {address.toString(QUrl::FullyEncoded)}, {}}));
    // With no default entry the opener itself is the entry it would start: it would call
    // itself without end.
    launcher.started.clear();
    QFile::remove(desktop.folders.configHome + QStringLiteral("/mimeapps.list"));
    for (const char* other : {"/firefox.desktop", "/hostile.desktop", "/gio.desktop", "/launch.desktop"}) {
        QFile::remove(desktop.systemApplications() + QString::fromLatin1(other));
    }
    EXPECT_EQ(chosen("xdg.desktop"), false);
    EXPECT_EQ(open(address), false);
    EXPECT_TRUE(launcher.started.empty());
}

// GLib descends into links to folders inside the applications folders and names their
// entries by the path through the link (`sub/x.desktop` is `sub-x.desktop`), also for a
// folder it reaches by another name too and through a link back to its own folder
// (`loop-x.desktop` is `x.desktop` again). Such an entry is read as GLib reads it: a hostile
// one is refused as the chosen browser and where GLib would take it as the default https
// entry (named after a default that is gone, which xdg-mime does not look past); a browser
// there still opens on both routes.
TEST_F(DesktopWorkspaceTest, EntriesUnderLinkedFoldersAreReadAsGLibFindsThem) {
    const QUrl address(QStringLiteral("https://x.test/;pwnmark"));
    ScopedEnvironment environment;
    environment.set("BROWSER", QByteArray());
    const QByteArray web = "MimeType=x-scheme-handler/http;x-scheme-handler/https;text/html;\n";
    const QString applications = desktop.userApplications();
    const QString elsewhere = desktop.root.file(QStringLiteral("elsewhere"));
    const struct {
        const char* what;
        QString folder;  // where x.desktop is written
        QString link;    // the link made
        QString target;  // and where it points
        const char* id;
    } layouts[] = {
        {"a link to a folder elsewhere", elsewhere, applications + QStringLiteral("/sub"), elsewhere, "sub-x.desktop"},
        {"a link to a folder inside the tree", applications + QStringLiteral("/real"), applications + QStringLiteral("/sub"),
         QStringLiteral("real"), "sub-x.desktop"},
        {"a link back to its own folder", applications, applications + QStringLiteral("/loop"), QStringLiteral("."),
         "loop-x.desktop"},
    };
    const auto chosen = [&](const char* id) -> std::optional<bool> {
        const auto application = workspace.application(QString::fromLatin1(id));
        if (!application) return std::nullopt;
        std::optional<bool> answer;
        workspace.open(address, *application, [&](bool opened) { answer = opened; });
        waitFor(answer);
        return answer;
    };
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.what);
        QDir(desktop.folders.dataHome).removeRecursively();
        QDir(elsewhere).removeRecursively();
        QDir().mkpath(applications);
        QDir().mkpath(layout.folder);
        ASSERT_TRUE(QFile::link(layout.target, layout.link));
        launcher.started.clear();
        // The hostile entry declares no type, so only GLib takes it, as a named default.
        DesktopFolders::put(desktop.systemApplications(), QStringLiteral("browser.desktop"), DesktopFolders::entry("Browser", "firefox %u", web));
        DesktopFolders::put(layout.folder, QStringLiteral("x.desktop"), DesktopFolders::entry("X", "sh -c %u"));
        DesktopFolders::put(desktop.folders.configHome, QStringLiteral("mimeapps.list"),
                            "[Default Applications]\nx-scheme-handler/https=gone.desktop;" + QByteArray(layout.id) + ";\n");
        EXPECT_EQ(open(address), false) << "default entry";
        EXPECT_EQ(chosen(layout.id), false) << "chosen";
        EXPECT_TRUE(launcher.started.empty());

        DesktopFolders::put(layout.folder, QStringLiteral("x.desktop"),
                            DesktopFolders::entry("Firefox", "/usr/lib/firefox-esr/firefox-esr %u", web));
        DesktopFolders::put(desktop.folders.configHome, QStringLiteral("mimeapps.list"),
                            "[Default Applications]\nx-scheme-handler/https=" + QByteArray(layout.id) + ";\n");
        EXPECT_EQ(open(address), true) << "default entry";
        EXPECT_EQ(chosen(layout.id), true) << "chosen";
        EXPECT_EQ(launcher.started.size(), 2u);
    }

    // One folder holding two files for one ID (`sub-x.desktop`, and `sub/x.desktop` through
    // the link): GLib takes the one its folder lists last, so the default route reads both.
    launcher.started.clear();
    QDir(desktop.folders.dataHome).removeRecursively();
    DesktopFolders::put(applications, QStringLiteral("sub-x.desktop"), DesktopFolders::entry("Firefox", "firefox %u", web));
    DesktopFolders::put(applications + QStringLiteral("/real"), QStringLiteral("x.desktop"), DesktopFolders::entry("X", "sh -c %u"));
    ASSERT_TRUE(QFile::link(QStringLiteral("real"), applications + QStringLiteral("/sub")));
    DesktopFolders::put(desktop.folders.configHome, QStringLiteral("mimeapps.list"),
                        "[Default Applications]\nx-scheme-handler/https=sub-x.desktop;\n");
    EXPECT_EQ(open(address), false) << "either file of the ID";
    DesktopFolders::put(applications + QStringLiteral("/real"), QStringLiteral("x.desktop"), DesktopFolders::entry("Firefox", "firefox %u", web));
    EXPECT_EQ(open(address), true);
    EXPECT_EQ(launcher.started.size(), 1u);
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
    waitFor(answer);
    EXPECT_EQ(answer, true);
    EXPECT_EQ(launcher.started.back(), (LaunchCommand{QStringLiteral("web"), {QStringLiteral("https://example.com")}, {}}));

    launcher.result = false;
    answer.reset();
    workspace.open(QUrl(QStringLiteral("https://example.com")), *application, [&](bool opened) { answer = opened; });
    waitFor(answer);
    EXPECT_EQ(answer, false);
}

TEST_F(DesktopWorkspaceTest, ABrowserWrappingAShellIsRefusedAndNothingStarts) {
    DesktopFolders::put(desktop.systemApplications(), QStringLiteral("shell.desktop"),
                        DesktopFolders::entry("Shell", R"(sh -c "echo %u >> LOG")"));
    const auto application = workspace.application(QStringLiteral("shell.desktop"));
    ASSERT_TRUE(application.has_value());
    std::optional<bool> answer;
    workspace.open(QUrl(QStringLiteral("https://example.org/$(touch$IFS/tmp/x)")), *application, [&](bool opened) { answer = opened; });
    waitFor(answer);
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
    waitFor(answer);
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

// Browser entries launched for real, through the real launcher, with an address that
// creates a marker file when any shell runs it. Every program the launcher can start
// is first found in a folder of stand-ins that note their arguments in "started" and
// then run the real program (when the machine has it), so a refused line is seen to
// start nothing at all, and a good one to reach its browser.
class RealLaunchTest : public DesktopWorkspaceTest {
protected:
    QString bin = desktop.root.file(QStringLiteral("bin"));
    QString started = desktop.root.file(QStringLiteral("started"));
    QString marker = desktop.root.file(QStringLiteral("PWNED"));
    QString address = QStringLiteral("https://x.test/$(touch$IFS") + marker + QStringLiteral(")");
    DetachedProcessLauncher realLauncher{std::chrono::seconds(10), [this] {
        LaunchEnvironment launch = LaunchEnvironment::original();
        launch.variables.removeIf([](const QByteArray& variable) { return variable.startsWith("PATH="); });
        launch.variables.append("PATH=" + QFile::encodeName(bin) + ":/usr/local/bin:/usr/bin:/bin");
        return launch;
    }};
    DesktopWorkspace real{desktop.folders, realLauncher};

    void SetUp() override {
        QDir().mkpath(bin);
        std::vector<const char*> programs(kHostileExecPrograms.begin(), kHostileExecPrograms.end());
        programs.push_back("browser");
        for (const char* name : programs) {
            const QString program = QString::fromLatin1(name);
            const QString original = program == QLatin1String("browser") ? QString() : QStandardPaths::findExecutable(program);
            DesktopFolders::put(bin, program,
                                "#!/bin/sh\n{ printf '%s' " + QByteArray(name) + "; for a in \"$@\"; do printf ' [%s]' \"$a\"; done; echo; } >> " +
                                    QFile::encodeName(started) + "\n" +
                                    (original.isEmpty() ? QByteArray("exit 0\n") : "exec " + QFile::encodeName(original) + " \"$@\"\n"));
            QFile::setPermissions(bin + QLatin1Char('/') + program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    }

    std::optional<bool> launch(const QByteArray& exec) {
        DesktopFolders::put(desktop.systemApplications(), QStringLiteral("entry.desktop"), DesktopFolders::entry("Entry", exec));
        const auto application = real.application(QStringLiteral("entry.desktop"));
        if (!application) return std::nullopt;
        std::optional<bool> answer;
        real.open(QUrl(address), *application, [&](bool opened) { answer = opened; });
        QDeadlineTimer deadline(10000);
        while (!answer && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        return answer;
    }

    QString encoded() const { return QUrl(address).toString(QUrl::FullyEncoded); }
};

TEST_F(RealLaunchTest, AnAddressReachesNoInterpreterInAnyForm) {
    // The address is a live payload: handed to a shell as its script, it makes the marker.
    std::optional<bool> ran;
    realLauncher.start({QStringLiteral("sh"), {QStringLiteral("-c"), encoded()}, {}}, [&](bool done) { ran = done; });
    QDeadlineTimer deadline(10000);
    while (!ran && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    ASSERT_TRUE(QFile::exists(marker)) << "the payload does not work here, so its absence below would prove nothing";
    QFile::remove(marker);
    QFile::remove(started);

    for (const char* exec : kHostileExecLines) {
        SCOPED_TRACE(exec);
        EXPECT_EQ(launch(exec), false);
        EXPECT_FALSE(QFile::exists(started)) << readFile(started).toStdString();
        EXPECT_FALSE(QFile::exists(marker));
        QFile::remove(started);
        QFile::remove(marker);
    }
}

TEST_F(RealLaunchTest, GoodWrappedEntriesStillReachTheBrowserWithTheAddressAsOneArgument) {
    const QByteArray browserLine = "browser [" + encoded().toUtf8() + "]\n";
    const struct {
        const char* exec;
        QByteArray browserReceived;
    } cases[] = {
        {R"(sh -c 'exec browser "$1"' sh %u)", browserLine},
        {R"(sh -c "exec browser \\"\\$1\\"" sh %u)", browserLine},
        {R"(bash -c 'exec browser --new-tab "$1"' bash %u)", "browser [--new-tab] [" + encoded().toUtf8() + "]\n"},
        {"nice -n 5 browser %u", browserLine},
        {"env LC_ALL=C timeout 60 setsid browser %u", browserLine},
        {"ionice -c3 stdbuf -oL browser %u", browserLine},
        {R"(nice sh -c 'exec browser "$1"' sh %u)", browserLine},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exec);
        QFile::remove(started);
        EXPECT_EQ(launch(c.exec), true);
        EXPECT_TRUE(readFile(started).endsWith(c.browserReceived)) << readFile(started).toStdString();
        EXPECT_FALSE(QFile::exists(marker));
    }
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
        waitFor(answer);
        EXPECT_EQ(answer, false) << id;
    }
    EXPECT_TRUE(launcher.started.empty());
}

}  // namespace
}  // namespace quillon::test
