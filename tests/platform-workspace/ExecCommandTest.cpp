#include <gtest/gtest.h>

#include <vector>

#include "platform/workspace/ExecCommand.h"

namespace quillon {
namespace {

DesktopApplication app(const QString& exec) {
    DesktopApplication application;
    application.id = QStringLiteral("browser.desktop");
    application.path = QStringLiteral("/usr/share/applications/browser.desktop");
    application.name = QStringLiteral("My Browser");
    application.iconName = QStringLiteral("browser");
    application.exec = exec;
    application.workingDirectory = QStringLiteral("/opt/browser");
    return application;
}

// A line and the arguments its program receives, "%u" standing for the document.
struct OpenedLine {
    const char* exec;
    QStringList arguments;
};

// Each line opens `document`, its program receiving exactly the arguments given.
void expectOpened(const std::vector<OpenedLine>& lines, const QString& document) {
    for (const auto& line : lines) {
        const auto command = execCommand::expand(app(QString::fromLatin1(line.exec)), {document});
        ASSERT_TRUE(command.has_value()) << line.exec;
        QStringList expected;
        for (const QString& argument : line.arguments) expected << QString(argument).replace(QStringLiteral("%u"), document);
        EXPECT_EQ(command->arguments, expected) << line.exec;
    }
}

TEST(ExecCommand, AURLIsAlwaysExactlyOneArgumentAndNeverInterpreted) {
    const QString hostile = QStringLiteral("https://example.com/a b;rm -rf ~ $(id) `id` 'x' \"y\" %u");
    const auto command = execCommand::expand(app(QStringLiteral("browser --new-window %u")), {hostile});
    ASSERT_TRUE(command.has_value());
    EXPECT_EQ(command->program, QStringLiteral("browser"));
    EXPECT_EQ(command->arguments, (QStringList{QStringLiteral("--new-window"), hostile}));
    EXPECT_EQ(command->workingDirectory, QStringLiteral("/opt/browser"));
}

TEST(ExecCommand, QuotingIsResolvedBeforeFieldCodesAreExpanded) {
    const auto command = execCommand::expand(
        app(QStringLiteral(R"("/opt/My Browser/run" "--title=a \\"b\\" 100%%" --name=%c %u %i %c %k %% %d %F)")),
        {QStringLiteral("file:///tmp/a%20b.html"), QStringLiteral("/srv/b.html")});
    ASSERT_TRUE(command.has_value());
    EXPECT_EQ(command->program, QStringLiteral("/opt/My Browser/run"));
    EXPECT_EQ(command->arguments,
              (QStringList{QStringLiteral("--title=a \"b\" 100%"), QStringLiteral("--name=My Browser"), QStringLiteral("file:///tmp/a%20b.html"),
                           QStringLiteral("--icon"), QStringLiteral("browser"), QStringLiteral("My Browser"),
                           QStringLiteral("/usr/share/applications/browser.desktop"), QStringLiteral("%"), QStringLiteral("/tmp/a b.html"),
                           QStringLiteral("/srv/b.html")}));
}

TEST(ExecCommand, AFieldCodeWhereItMayNotStandRefusesTheWholeLine) {
    // Inside quotes the address would be text for whatever reads the argument: a shell, here.
    // A list code or the icon inside a longer argument has no meaning.
    for (const char* exec : {R"(sh -c "echo %u >> LOG")", R"(sh -c "open '%f'")", R"(run "%U")", R"(run "--name=%c")",
                             R"(run "--url=%u")", R"(sh -c echo%u)", "run --icon=%i", "run x%F", "run --all=%U"}) {
        EXPECT_FALSE(execCommand::expand(app(QString::fromLatin1(exec)), {QStringLiteral("https://example.org/$(touch x)")}).has_value())
            << exec;
        EXPECT_FALSE(execCommand::expand(app(QString::fromLatin1(exec)), {}).has_value()) << exec;
    }
    // A literal percent sign is fine anywhere.
    EXPECT_TRUE(execCommand::expand(app(QStringLiteral(R"(sh -c "echo 100%%" %u)")), {QStringLiteral("https://x.org")}).has_value());
}

TEST(ExecCommand, FileAndURLCodesExpandInPlaceInsideAnUnquotedArgument) {
    const QString hostile = QStringLiteral("https://x.test/a b;$(id) \"q\" %f");
    const struct {
        const char* exec;
        QStringList documents;
        QStringList arguments;
    } cases[] = {
        {"browser --url=%u --new-tab", {hostile}, {QStringLiteral("--url=") + hostile, QStringLiteral("--new-tab")}},
        {"vlc --started-from-file bluray://%f", {QStringLiteral("file:///media/BD%20disc")},
         {QStringLiteral("--started-from-file"), QStringLiteral("bluray:///media/BD disc")}},
        {"vlc --started-from-file bluray://%f", {QStringLiteral("/media/disc")}, {QStringLiteral("--started-from-file"), QStringLiteral("bluray:///media/disc")}},
        // A code with nothing to give is removed; the rest of its argument stays.
        {"vlc --started-from-file bluray://%f", {}, {QStringLiteral("--started-from-file"), QStringLiteral("bluray://")}},
        {"browser --url=%u", {}, {QStringLiteral("--url=")}},
        {"browser 100%%=%u", {QStringLiteral("https://x.test")}, {QStringLiteral("100%=https://x.test")}},
    };
    for (const auto& each : cases) {
        const auto command = execCommand::expand(app(QString::fromLatin1(each.exec)), each.documents);
        ASSERT_TRUE(command.has_value()) << each.exec;
        EXPECT_EQ(command->arguments, each.arguments) << each.exec;
    }
}

TEST(ExecCommand, NoDocumentBecomesCodeThatAProgramInTheLineRuns) {
    const QString hostile = QStringLiteral("https://x.test/$(touch$IFS/tmp/PWNED)");
    // Wherever the interpreter stands: behind wrappers and their options, as a busybox
    // applet, as the command of a terminal, or in a program that hands its arguments to a
    // shell or another user.
    for (const char* exec : {
             // shells
             "sh -c %u", "/bin/bash -c %u", "dash -ec %u", "zsh -o errexit -c %U", "bash -c -x --norc %u", "ksh -c -- %f", "sh -c x%u",
             "fish -c %u", "fish --command=%u", "/usr/bin/fish -l --command %u", "hush -c %u", "bash %u", "sh -- %u", "fish %u",
             // env, as before
             "env sh -c %u", "/usr/bin/env -i PATH=/bin -u HOME -- bash -c %u", "env --chdir /tmp LC_ALL=C env dash -c %u",
             "env -S sh -c %u", R"(env -iS "sh -c" %u)", "env --split-string=bash -c %u",
             // other wrappers, with their options
             "nice sh -c %u", "nice -n 5 sh -c %u", "nice -5 sh -c %u", "nice --adjustment 5 sh -c %u", "setsid sh -c %u",
             "setsid -f sh -c %u", "nohup sh -c %u", "timeout 60 sh -c %u", "timeout -s KILL -k 5 60 sh -c %u", "stdbuf -oL sh -c %u",
             "stdbuf -o L -e 0 sh -c %u", "ionice -c3 sh -c %u", "ionice -c 2 -n 7 sh -c %u", "chrt -o 0 sh -c %u", "chrt -i sh -c %u",
             "taskset 0x3 sh -c %u", "taskset -c 0-3 sh -c %u", "flatpak-spawn --host --env=A=1 sh -c %u", "flatpak-spawn --directory /tmp sh -c %u",
             "env nice -n 19 setsid nohup timeout 5 stdbuf -oL ionice -c3 sh -c %u", "/usr/bin/time -f %%e sh -c %u",
             "busybox sh -c %u", "busybox ash -c %u", "busybox env nice sh -c %u", "toybox sh -c %u",
             "flatpak run --command=sh org.example.App -c %u", "flatpak run --command sh org.example.App -c @@u %u @@",
             // interpreters
             "perl -e %u", "perl -lne %u", "perl -Mstrict -e %u", "perl -M%u", "perl %u", "perl -w %u", "python3 -c %u", "python3.11 -W ignore -c %u",
             "python -m %u", "python3 %u", "ruby -e %u", "ruby -I lib -e %u", "node -e %u", "nodejs --eval=%u", "node --eval %u", "node -p %u",
             "node %u", "php -r %u", "php %u", "lua -e %u", "awk %u", "gawk --source=%u", "sed %u", "sed -e %u", "tclsh %u",
             "emacs --eval %u", "emacs -eval %u", "vim -c %u", "vim +%u", "nvim --cmd %u",
             // programs that run their arguments
             "script -qc %u", "script -c %u /dev/null", "su -c %u", "su root -c %u", "sudo sh -c %u", "sudo %u", "doas %u", "pkexec %u", "pkexec --user nobody sh -c %u",
             "gksu %u", "kdesu -c %u", "xdg-su -c %u",
             "sg users %u", "runuser -u nobody -- %u", "watch %u", "watch -n 1 %u", "tmux new %u", "tmux new-session -d %u", "screen -dm %u",
             "ssh localhost %u", "xargs %u", "systemd-run --user %u",
             // terminals
             "xterm -e %u", "xterm -e sh -c %u", "x-terminal-emulator -e bash -c %u", "gnome-terminal -- sh -c %u", "konsole -e %u",
             "xfce4-terminal -x sh -c %u", "kitty %u", "kitty sh -c %u", "xterm -title %u -e browser", "urxvt -e env sh -c %u",
             // a document as the program, also behind a wrapper or a terminal
             "%u", "nice %u", "env %u", "xterm -e %u", "timeout 60 %u"}) {
        EXPECT_FALSE(execCommand::expand(app(QString::fromLatin1(exec)), {hostile}).has_value()) << exec;
    }
}

// The reading fails closed: behind a program it does not know, any later word may be a
// program that one runs; right after an option that gives code, or glued to one, the
// address may be code whatever the program; names compare without letter case or a
// static-build suffix; and a line it cannot read to the end is refused.
TEST(ExecCommand, NoAddressBecomesCodeWhateverStandsBeforeIt) {
    const QString hostile = QStringLiteral("https://x.test/$(touch$IFS/tmp/PWNED)");
    QString manyWrappers;
    for (int i = 0; i < 256; ++i) manyWrappers += QStringLiteral("nice ");
    std::vector<QString> lines{manyWrappers + QStringLiteral("sh -c %u"), manyWrappers + QStringLiteral("nice browser %u")};
    for (const char* exec : {
             // programs the reader does not know, before a shell
             "flock L sh -c %u", "flock L -c %u", "setarch x86_64 sh -c %u", "prlimit --nofile=1024 sh -c %u",
             "ssh-agent sh -c %u", "fakeroot sh -c %u", "find / -maxdepth 0 -exec sh -c %u ;", "eatmydata sh -c %u",
             "numactl -N 0 sh -c %u", "cpulimit -l 50 -- sh -c %u", "unbuffer sh -c %u", "cgexec -g cpu:web sh -c %u",
             "systemd-cat sh -c %u", "faketime 2020-01-01 sh -c %u", "padsp sh -c %u", "torify sh -c %u",
             "trickle -d 100 sh -c %u", "chpst -n 5 sh -c %u", "aa-exec -p web sh -c %u", "rlwrap sh -c %u",
             "run-one sh -c %u", "ip netns exec web sh -c %u", "gdb --args sh -c %u", "gamescope -- sh -c %u",
             "kstart5 -- sh -c %u", "distrobox-enter -n box -- sh -c %u", "toolbox run sh -c %u", "run0 sh -c %u",
             "flock L nice perl -e %u", "flock L xterm -e %u",
             // known wrappers with options they do not declare
             "unshare -w /tmp sh -c %u", "unshare --root / sh -c %u", "ltrace -o log sh -c %u", "ltrace -o log %u",
             "nice --frobnicate sh %u", "systemd-run --shell %u", "systemd-run -S %u",
             "systemd-run --user sh -c %u", "systemd-run --user --scope -- bash -c %u", "systemd-run %u",
             "runuser -u web -c %u", "runuser web -c %u", "runuser -l web %u", "runuser -u web -- sh -c %u",
             "runuser -u web -- %u",
             // shells, terminals and interpreters by other spellings
             "bash-static -c %u", "zsh-static -c %u", "mksh-static -c %u", "lksh -c %u", "loksh -c %u", "oksh -c %u",
             "pdksh -c %u", "sash -c %u", "rc -c %u", "es -c %u", "BASH -c %u", "/bin/Sh %u", "PERL -e %u",
             "ghostty -e %u", "xdg-terminal-exec %u", "koi8rxterm -e %u", "urxvtcd -e %u", "pterm -e %u",
             "wezterm-gui %u", "Eterm -e %u", "XTerm -e sh -c %u",
             // code options of programs the reader does not know
             "dc -e %u", "R -e %u", "julia -e %u", "ipython3 -c %u", "gnuplot -e %u", "octave --eval %u", "kak -e %u",
             "gdb -ex %u", "deno eval %u", "nix-shell --run %u", "wine cmd /c %u", "browser --eval=%u", "tool -e%u",
             "shell-browser -c %u", "/opt/sh/browser -c %u", "perlbrowser -e %u", "python3 -m timeit %u",
             "python3 -m pdb %u", "deno run %u", "bun %u", "npx %u", "uv run %u", "pipx run %u"}) {
        lines.push_back(QString::fromLatin1(exec));
    }
    for (const QString& exec : lines) {
        EXPECT_FALSE(execCommand::expand(app(exec), {hostile}).has_value()) << exec.left(80).toStdString();
    }
    // Well within the reader's steps, a long line of wrappers still opens.
    QString wrappers;
    for (int i = 0; i < 100; ++i) wrappers += QStringLiteral("nice ");
    EXPECT_TRUE(execCommand::expand(app(wrappers + QStringLiteral("browser %u")), {hostile}).has_value());
}

// Each program reads its words its own way: GNU env splits -S by its own quotes and
// escapes (`\_` separates words, `${NAME}` comes from the environment), Debian installs
// interpreters and shells under names with a version, a platform triplet or a "bsd-"
// prefix, a cluster of options may end in the letter that takes code, and some options
// hand their value to a shell. Whatever the reader cannot read exactly is refused.
TEST(ExecCommand, AnAddressIsReadAsTheProgramsThatRunItReadIt) {
    const QString hostile = QStringLiteral("https://x.test/;pwnmark");
    for (const char* exec : {
             // GNU env -S: its quotes, `\_`, option clusters and abbreviations, and what it cannot read exactly
             R"(env -S'sh\_-c' %u)", R"(env -S"sh '-c'" %u)", R"(env -S"'sh' -c" %u)", R"(env -vS"sh\_-c" %u)",
             R"(env -S"nice sh\_-c" %u)", R"(env -S 'sh\_-c' %u)", R"(env --split-string='sh\_-c' %u)",
             R"(env --split="sh -c" %u)", R"(env --spl 'sh\_-c' %u)", R"(env -S'${SHELL} -c' %u)",
             R"(env -S"sh -c" %u)", R"(env -S'"sh" -c' %u)", R"(env -S"s''h -c" %u)",
             R"(env -S"sh #x" -c %u)", R"(env -S'sh\c' -c %u)", R"(env -S"'' sh -c" %u)", "env --frobnicate sh -c %u",
             "env -X sh -c %u",
             // Debian's names of interpreters and shells
             "perl5.36-x86_64-linux-gnu -le %u", "perl5.36-x86_64-linux-gnu -e %u", "bsd-csh -fc %u", "bsd-csh -c %u",
             "python3.11-dbg -c %u", "/usr/bin/x86_64-linux-gnu-python3.11 -c %u", "ruby3.1 -e %u", "lua5.4 -e %u",
             "tclsh8.6 %u", "ksh93 -c %u",
             // clusters that end in a code letter, glued code, for any program
             "tool -le %u", "tool -fc %u", "tool -nx %u", "tool -lne%u",
             // options that hand their value to a shell, programs that run their arguments
             "sem --will-cite %u", "sem %u", "ncat --sh-exec %u 127.0.0.1 8080", "ncat --lua-exec %u 127.0.0.1 8080",
             "ncat --sh-exec=%u 127.0.0.1 8080", "ncat -e %u 127.0.0.1 8080", "ncat -c %u 127.0.0.1 8080",
             "socat - SYSTEM:%u", "zip -T -TT %u a.zip f", "zip -T -TT%u a.zip f", "zip -T --unzip-command %u a.zip f",
             "zip -T --unzip-command=%u a.zip f"}) {
        EXPECT_FALSE(execCommand::expand(app(QString::fromLatin1(exec)), {hostile}).has_value()) << exec;
    }
    // What GNU env gives to a browser stays a browser's argument list.
    expectOpened({{R"(env -S'browser\_--new-tab' %u)", {"-Sbrowser\\_--new-tab", "%u"}},
                  {R"(env -S"LC_ALL=C browser" %u)", {"-SLC_ALL=C browser", "%u"}},
                  {R"(env -iS"browser --private" %u)", {"-iSbrowser --private", "%u"}},
                  {"env --ignore-environment --chdir=/tmp browser %u", {"--ignore-environment", "--chdir=/tmp", "browser", "%u"}}},
                 hostile);
}

// A shell, of whatever family or name, may take the address only as a parameter of a
// script fixed by -c: every other form of a shell line, and every option the reading does
// not know, is code. The csh family takes the word after any "c" as its command and is
// code as a whole; a program that runs its arguments through a shell is code too.
TEST(ExecCommand, AShellTakesTheAddressOnlyAsAParameterOfAFixedScript) {
    const QString hostile = QStringLiteral("https://x.test/;pwnmark");
    for (const char* exec : {
             // "+c" is "-c" to dash, bash, zsh and busybox
             "sh -s +c %u", "sh +c -s %u", "bash -s +c %u", "zsh -s +c %u", "busybox sh -s +c %u", "nice -n 5 sh -s +c %u",
             "env -S'sh -s +c' %u", "sh +c %u", "sh -e +c %u", "dash +ce %u", "sh -c +c %u",
             // csh takes the next word as its command wherever "c" stands in a cluster
             "csh -cf %u", "tcsh -cf %u", "bsd-csh -cf %u", "csh -fc 'x' %u", "tcsh -c 'exec browser $1' %u", "csh -f %u",
             // shells off any list: restricted, versioned, rebuilt
             "rksh93 +c %u", "rbash -s %u", "bash5.2 -s +c %u", "mksh-static +c %u", "sh.distrib -s %u",
             "dash.static -s %u", "bash.orig %u", "zsh5 -s %u", "/usr/bin/yash %u", "posh -s %u", "ssh-agent bash %u",
             "fish -c 'x' %u", "rc -s %u", "xonsh %u",
             // every other shell line: input scripts, script files, options the reading does not know
             "sh -s %u", "bash -s %u", "sh %u", "sh -i -c 'x' sh %u", "bash --rcfile %u -c 'x' sh", "sh -o %u -c 'x' sh",
             "sh -c %u sh", "zsh -c -s 'x' %u", "bash -O extglob %u",
             // programs that run their arguments through a shell, also as a terminal's command
             "xterm -e dvtm %u", "xterm -e tmate new-session %u", "dvtm %u", "tmate new-session %u", "zellij run -- %u",
             "abduco -c web %u", "byobu new-session %u", "screen %u"}) {
        EXPECT_FALSE(execCommand::expand(app(QString::fromLatin1(exec)), {hostile}).has_value()) << exec;
    }
    expectOpened({{R"(sh -c 'firefox "$1"' sh %u)", {"-c", "firefox \"$1\"", "sh", "%u"}},
                  {R"(bash -lc 'exec browser "$1"' bash %u)", {"-lc", "exec browser \"$1\"", "bash", "%u"}},
                  {R"(dash -e -c 'exec browser "$1"' sh %u)", {"-e", "-c", "exec browser \"$1\"", "sh", "%u"}},
                  {R"(bash -eo pipefail -c 'exec browser "$1"' bash %u)", {"-eo", "pipefail", "-c", "exec browser \"$1\"", "bash", "%u"}},
                  {R"(bash --norc --noprofile -c 'exec browser "$1"' bash %u)",
                   {"--norc", "--noprofile", "-c", "exec browser \"$1\"", "bash", "%u"}},
                  {R"(zsh -c 'exec browser "$1"' %u)", {"-c", "exec browser \"$1\"", "%u"}},
                  {R"(rksh93 -c 'exec browser "$1"' sh %u)", {"-c", "exec browser \"$1\"", "sh", "%u"}},
                  {R"(busybox ash -c 'exec browser "$1"' sh %u)", {"ash", "-c", "exec browser \"$1\"", "sh", "%u"}},
                  {R"(env -S"sh -c 'exec browser \\"\\$1\\"' sh" %u)", {R"(-Ssh -c 'exec browser "$1"' sh)", "%u"}},
                  {"xterm -e firefox %u", {"-e", "firefox", "%u"}}},
                 hostile);
    // A shell is known by name, not by the shape of one: these are browsers and their profiles.
    expectOpened({{"angelfish %u", {"%u"}},
                  {"ssh-agent firefox %u", {"firefox", "%u"}},
                  {"firefox -P english %u", {"-P", "english", "%u"}},
                  {"firefox --profile ~/.mozilla/spanish %u", {"--profile", "~/.mozilla/spanish", "%u"}},
                  {"kioclient5 exec %u", {"exec", "%u"}}},
                 hostile);
}

// %c and %k hand on the entry's own name and path, which the program reads like any
// other word: a name "-c" makes "sh %c %u" a shell given the address as its script.
TEST(ExecCommand, TheNameTheLineHandsOnIsReadAsTheProgramReadsIt) {
    const QString hostile = QStringLiteral("https://x.test/;pwnmark");
    for (const char* name : {"-c", "-e", "-lne"}) {
        DesktopApplication application = app(QStringLiteral("sh %c %u"));
        application.name = QString::fromLatin1(name);
        EXPECT_FALSE(execCommand::expand(application, {hostile}).has_value()) << name;
        application.exec = QStringLiteral("perl %c %u");
        EXPECT_FALSE(execCommand::expand(application, {hostile}).has_value()) << name;
    }
    DesktopApplication named = app(QStringLiteral("sh %c %u"));
    named.name = QStringLiteral("--");
    named.path = QStringLiteral("-c");
    named.exec = QStringLiteral("sh %k %u");
    EXPECT_FALSE(execCommand::expand(named, {hostile}).has_value());
    // A name as a browser's option value stays data.
    const auto command = execCommand::expand(app(QStringLiteral("browser --class=%c %u")), {hostile});
    ASSERT_TRUE(command.has_value());
    EXPECT_EQ(command->arguments, (QStringList{QStringLiteral("--class=My Browser"), hostile}));
}

TEST(ExecCommand, DocumentsAfterTheCodeAreItsArgumentsAndStayOneArgumentEach) {
    const QString hostile = QStringLiteral("https://x.test/$(touch$IFS/tmp/PWNED) 'q' \"d\"");
    expectOpened({
        // The address as the script's parameter: "$1" in the script, read by GLib's quoting rules.
        {R"(sh -c "exec browser --new-tab \\"\\$1\\"" sh %u)", {"-c", "exec browser --new-tab \"$1\"", "sh", "%u"}},
        {R"(sh -c 'exec browser "$1"' sh %u)", {"-c", "exec browser \"$1\"", "sh", "%u"}},
        {R"(bash -c 'exec "$0" "$@"' browser --private %u)", {"-c", "exec \"$0\" \"$@\"", "browser", "--private", "%u"}},
        {R"(/usr/bin/env LC_ALL=C sh -ec 'x=$1; exec browser "$x"' sh %u)", {"LC_ALL=C", "sh", "-ec", "x=$1; exec browser \"$x\"", "sh", "%u"}},
        {R"(nice -n 19 sh -c 'exec browser "$1"' sh %u)", {"-n", "19", "sh", "-c", "exec browser \"$1\"", "sh", "%u"}},
        {R"(busybox sh -c 'exec browser "$1"' sh %u)", {"sh", "-c", "exec browser \"$1\"", "sh", "%u"}},
        // Interpreters given their code by an option, or a script file, take the address as an argument.
        {R"(perl -e 'exec "browser", @ARGV' %u)", {"-e", "exec \"browser\", @ARGV", "%u"}},
        {"python3 -m webbrowser -t %u", {"-m", "webbrowser", "-t", "%u"}},
        {"python3 /usr/share/tool/open.py %u", {"/usr/share/tool/open.py", "%u"}},
        {R"x(node -e "require('child_process').spawn('browser', [process.argv[1]])" %u)x",
         {"-e", "require('child_process').spawn('browser', [process.argv[1]])", "%u"}},
        {"emacs --no-splash %u", {"--no-splash", "%u"}},
        {"gvim -f %u", {"-f", "%u"}},
        // Terminals and wrappers that run a browser.
        {"x-terminal-emulator -e lynx %u", {"-e", "lynx", "%u"}},
        {"xterm -title Web -e w3m %u", {"-title", "Web", "-e", "w3m", "%u"}},
        {"timeout 600 browser %u", {"600", "browser", "%u"}},
        {"ionice -c3 browser --url=%u", {"-c3", "browser", "--url=%u"}},
        {"env BAMF_DESKTOP_FILE_HINT=/var/lib/snapd/desktop/applications/firefox_firefox.desktop /snap/bin/firefox %u",
         {"BAMF_DESKTOP_FILE_HINT=/var/lib/snapd/desktop/applications/firefox_firefox.desktop", "/snap/bin/firefox", "%u"}},
        {"/usr/bin/flatpak run --branch=stable --arch=x86_64 --command=firefox --file-forwarding org.mozilla.firefox @@u %u @@",
         {"run", "--branch=stable", "--arch=x86_64", "--command=firefox", "--file-forwarding", "org.mozilla.firefox", "@@u", "%u", "@@"}},
        {"flatpak run org.chromium.Chromium %u", {"run", "org.chromium.Chromium", "%u"}},
        // Programs whose names only look like interpreters'.
        {"shell-browser --new-tab %u", {"--new-tab", "%u"}},
        {"/opt/sh/browser -n %u", {"-n", "%u"}},
        {"env BROWSER=sh browser %u", {"BROWSER=sh", "browser", "%u"}},
        {"perlbrowser -w %u", {"-w", "%u"}},
        // Launchers that start their command from an argument list.
        {"systemd-run --user --scope --slice=app.slice -- firefox-esr %U",
         {"--user", "--scope", "--slice=app.slice", "--", "firefox-esr", "%u"}},
        {"systemd-run --user -p Nice=5 --setenv=MOZ_X11=1 --unit web firefox %u",
         {"--user", "-p", "Nice=5", "--setenv=MOZ_X11=1", "--unit", "web", "firefox", "%u"}},
        {"runuser -u web -- browser %u", {"-u", "web", "--", "browser", "%u"}},
        {"runuser -u web -g web browser --new-tab %u", {"-u", "web", "-g", "web", "browser", "--new-tab", "%u"}},
        {"unshare --user --map-root-user browser %u", {"--user", "--map-root-user", "browser", "%u"}},
        {"python3 -m webbrowser -t %u", {"-m", "webbrowser", "-t", "%u"}},
    }, hostile);
}

TEST(ExecCommand, EntriesAsDebianPackagesShipThemStillLaunch) {
    const QString address = QStringLiteral("https://example.org/a?b=1");
    const QString file = QStringLiteral("/home/user/Documents/notes.txt");
    // The Exec lines of common packages, as written in their files.
    for (const char* exec : {
             "/usr/lib/firefox-esr/firefox-esr %u", "/usr/lib/firefox-esr/firefox-esr --new-window %u",
             "/usr/lib/firefox-esr/firefox-esr --private-window %u", "/usr/bin/chromium %U", "/usr/bin/chromium --incognito",
             "/usr/bin/google-chrome-stable %U", "/usr/bin/brave-browser-stable %U", "/usr/bin/microsoft-edge-stable %U",
             "/usr/bin/opera %U", "/usr/bin/vivaldi-stable %U", "epiphany %U", "epiphany --new-window", "falkon %u", "konqueror %u",
             "midori %U", "qutebrowser --untrusted-args %u", "surf %u", "dillo %u", "netsurf-gtk3 %U", "links2 -g %u", "lynx %u",
             "w3m %u", "elinks %u", "torbrowser-launcher %u", "thunderbird %u", "/usr/bin/vlc --started-from-file %U",
             "/usr/bin/vlc --started-from-file bluray://%f", "evince %U", "okular %U", "gimp-2.10 %U", "libreoffice --writer %U",
             "gedit %U", "mousepad %F", "kate -b %U", "emacs %F", "gvim -f %F", "vim %F", "nvim %F", "xterm", "uxterm",
             "x-terminal-emulator", "htop", "xdg-open %u", "nautilus --new-window %U", "thunar %F", "pcmanfm %U",
             "transmission-gtk %U", "qbittorrent %U", "steam %U", "code --unity-launch %F",
             "env GDK_BACKEND=x11 /usr/share/code/code --unity-launch %F", "filezilla", "/usr/bin/idle -n %f",
             "/usr/bin/python3 /usr/bin/meld %F", "perl /usr/bin/shutter %F", "gnome-terminal", "xfce4-terminal",
             // emacsclient's entry: the files are the script's parameters.
             R"(sh -c "if [ -n \\"\\$*\\" ]; then exec emacsclient --alternate-editor= --display=\\"\\$DISPLAY\\" \\"\\$@\\"; )"
             R"(else exec emacsclient --alternate-editor= --create-frame; fi" sh %F)",
             "/usr/bin/flatpak run --branch=stable --arch=x86_64 --command=firefox --file-forwarding org.mozilla.firefox @@u %u @@",
             "/usr/bin/flatpak run --branch=stable --arch=x86_64 --command=com.github.Eloston.UngoogledChromium "
             "--file-forwarding com.github.Eloston.UngoogledChromium @@u %U @@",
             "env BAMF_DESKTOP_FILE_HINT=/var/lib/snapd/desktop/applications/chromium_chromium.desktop /snap/bin/chromium %U"}) {
        const QString line = QString::fromLatin1(exec);
        // Lines that take file names are given a file; the others an address.
        const QString document = line.contains(QLatin1String("%f"), Qt::CaseInsensitive) ? file : address;
        const auto command = execCommand::expand(app(line), {document});
        ASSERT_TRUE(command.has_value()) << exec;
        if (!line.contains(QLatin1Char('%'))) continue;
        // The document reaches the program whole, as one argument of its own or in place.
        const QString expected = line.contains(QLatin1String("bluray://")) ? QStringLiteral("bluray://") + file : document;
        EXPECT_TRUE(command->arguments.contains(expected)) << exec;
    }
}

TEST(ExecCommand, AWebAddressNeverGoesWhereAFileNameBelongs) {
    const QStringList web{QStringLiteral("https://x.test/page")};
    for (const char* exec : {"viewer %f", "viewer %F", "viewer --open=%f"}) {
        EXPECT_FALSE(execCommand::expand(app(QString::fromLatin1(exec)), web).has_value()) << exec;
        EXPECT_FALSE(execCommand::takesURLs(app(QString::fromLatin1(exec)))) << exec;
    }
    EXPECT_FALSE(execCommand::takesURLs(app(QStringLiteral("browser"))));
    // A line that puts the address where it may not stand still asks for one: offered, it
    // fails when it is opened.
    for (const char* exec : {"browser %u", "browser %U", "browser --url=%u", R"(sh -c "browser %u")"}) {
        EXPECT_TRUE(execCommand::takesURLs(app(QString::fromLatin1(exec)))) << exec;
    }
}

TEST(ExecCommand, WithoutDocumentsTheCodesVanish) {
    const auto command = execCommand::expand(app(QStringLiteral("browser %U %f")), {});
    ASSERT_TRUE(command.has_value());
    EXPECT_TRUE(command->arguments.isEmpty());
}

TEST(ExecCommand, BrokenLinesGiveNoCommand) {
    EXPECT_FALSE(execCommand::expand(app(QStringLiteral("\"browser %u")), {QStringLiteral("https://x.org")}).has_value());
    EXPECT_FALSE(execCommand::expand(app(QStringLiteral("%u")), {}).has_value());
    EXPECT_FALSE(execCommand::expand(app(QStringLiteral("   ")), {}).has_value());
}

}  // namespace
}  // namespace quillon
