#include "platform/workspace/CommandWrappers.h"

#include <QRegularExpression>

#include "platform/workspace/OptionScan.h"

namespace quillon::commandCode {

namespace {

// A wrapper read by its option rules, then `operands` words of its own (timeout's
// duration), each taken only when it has the shape `operandShape` says (chrt's priority
// is a number; a wrapper line may leave it out).
struct Wrapper {
    QStringList names;
    OptionRules rules;
    int operands = 0;
    QString operandShape;
};

// Rules that know every option of a wrapper: the letters and names that take a value,
// and the switches. Any other option is not understood, and then nothing after the
// wrapper can be read as data.
OptionRules known(const char* valueLetters, const char* valueNames, const char* flagLetters, const char* flagNames) {
    OptionRules rules;
    rules.valueLetters = QString::fromLatin1(valueLetters);
    rules.valueNames = wordList(valueNames);
    rules.strict = true;
    rules.flagLetters = QString::fromLatin1(flagLetters);
    rules.flagNames = wordList(flagNames) + wordList("--help --version");
    return rules;
}

const QList<Wrapper>& wrappers() {
    static const QList<Wrapper> list = [] {
        OptionRules nice = known("n", "--adjustment", "", "");
        nice.numericOption = true;
        OptionRules firejail = known("", "", "", "");
        firejail.anyLongOption = true;
        OptionRules valgrind = known("", "", "qvh", "");
        valgrind.anyLongOption = true;
        return QList<Wrapper>{
            {{QStringLiteral("nice")}, nice},
            {wordList("nohup prime-run primusrun gamemoderun catchsegv aoss"), known("", "", "", "")},
            {{QStringLiteral("setsid")}, known("", "", "cfw", "--ctty --fork --wait")},
            {{QStringLiteral("nocache")}, known("n", "", "", "")},
            {{QStringLiteral("mangohud")}, known("", "", "", "--dlsym")},
            {{QStringLiteral("pasuspender")}, known("", "--server", "", "")},
            {{QStringLiteral("firejail")}, firejail},
            {{QStringLiteral("valgrind")}, valgrind},
            {{QStringLiteral("unshare")},
             known("RwSGl", "--root --wd --setuid --setgid --propagation --setgroups --monotonic --boottime --map-user --map-group "
                   "--map-users --map-groups --load-interp",
                   "muinpUCTfrc", "--mount --uts --ipc --net --pid --user --cgroup --time --fork --kill-child --mount-proc "
                   "--map-root-user --map-current-user --map-auto --keep-caps"),
             0},
            {{QStringLiteral("ltrace")},
             known("aADeFlnopsuwx", "--align --output --library --indent --config", "bcCfhiLrStTV", "--demangle"), 0},
            {{QStringLiteral("timeout")}, known("ks", "--kill-after --signal", "fpv", "--foreground --preserve-status --verbose"), 1},
            {{QStringLiteral("stdbuf")}, known("ioe", "--input --output --error", "", "")},
            {{QStringLiteral("ionice")}, known("cnpPu", "--class --classdata --pid --pgid --uid", "t", "--ignore")},
            {{QStringLiteral("chrt")},
             known("TPD", "--sched-runtime --sched-period --sched-deadline", "bdfioraRmpv",
                   "--batch --deadline --fifo --idle --other --rr --all-tasks --reset-on-fork --max --pid --verbose"),
             1, QStringLiteral("[0-9]+")},
            {{QStringLiteral("taskset")}, known("", "", "acp", "--all-tasks --pid --cpu-list"), 1, QStringLiteral("[0-9a-fA-Fx,:-]+")},
            {{QStringLiteral("flatpak-spawn")},
             known("", "--env --unset-env --forward-fd --directory --sandbox-expose --sandbox-expose-ro --sandbox-expose-path "
                   "--sandbox-expose-path-ro --sandbox-flag --app-path --usr-path",
                   "", "--host --clear-env --latest-version --no-network --watch-bus --expose-pids --share-pids --verbose --sandbox")},
            {{QStringLiteral("time")}, known("of", "--output --format", "pvaq", "--portability --verbose --append --quiet")},
            {{QStringLiteral("torsocks")}, known("uapP", "--user --pass --address --port", "idq", "--isolate --debug --quiet")},
            {{QStringLiteral("proxychains")}, known("f", "", "q", "")},
            {{QStringLiteral("optirun")},
             known("bcC", "--bridge --vgl-compress --compress --config --vgl-options", "vq",
                   "--debug --quiet --verbose --failsafe --no-failsafe --no-xorg")},
            {{QStringLiteral("dbus-launch")},
             known("", "--config-file --autolaunch", "",
                   "--sh-syntax --csh-syntax --auto-syntax --binary-syntax --close-stderr --exit-with-session --exit-with-x11")},
            {{QStringLiteral("dbus-run-session")}, known("", "--config-file --dbus-daemon", "", "")},
            {{QStringLiteral("systemd-inhibit")}, known("", "--what --who --why --mode", "", "--no-ask-password")},
            {{QStringLiteral("xvfb-run")},
             known("efnpsw", "--error-file --auth-file --server-num --xauth-protocol --server-args --wait", "al",
                   "--auto-servernum --auto-display --listen-tcp")},
            {{QStringLiteral("strace")}, known("abeEIoOpPsSuUX", "", "cCdDfFhiknqrtTvVwxyYz", "")},
            {{QStringLiteral("pkexec")}, known("", "--user", "", "--disable-internal-agent --keep-cwd")},
            {{QStringLiteral("chroot")}, known("", "--userspec --groups", "", "--skip-chdir"), 1},
            // Starts its command from an argument list, as a unit of the service manager;
            // --shell (-S) starts the user's shell instead, which this reading does not know.
            {{QStringLiteral("systemd-run")},
             known("upEHM",
                   "--unit --property --description --slice --setenv --working-directory --host --machine --on-active "
                   "--on-boot --on-startup --on-unit-active --on-unit-inactive --on-calendar --path-property "
                   "--socket-property --timer-property --uid --gid --nice --service-type --background --json --job-mode "
                   "--expand-environment",
                   "rdtPqGhv",
                   "--user --system --scope --no-ask-password --no-block --wait --pty --pipe --quiet --collect --same-dir "
                   "--remain-after-exit --send-sighup --slice-inherit --on-clock-change --on-timezone-change "
                   "--ignore-failure --verbose")},
        };
    }();
    return list;
}

// runuser -u USER [options] [--] COMMAND [ARGS...] starts the command from an argument
// list; every other form (-c, -l, -s, or a user without -u) runs it through the user's
// shell, and so does an option this reading does not know: then all is code.
qsizetype runuser(const Tokens& tokens, qsizetype program, QList<qsizetype>& read) {
    static const OptionRules rules = known("ugGw", "--user --group --supp-group --whitelist-environment", "mpP",
                                           "--preserve-environment --pty");
    const ScannedOptions options = scanOptions(tokens, program + 1, rules);
    bool user = false;
    for (qsizetype at = program + 1; at < options.operand; ++at) {
        const QString& word = tokens[at].text;
        user = user || word == QLatin1String("--user") || word.startsWith(QLatin1String("--user=")) ||
               (word.startsWith(QLatin1Char('-')) && !word.startsWith(QLatin1String("--")) && word.contains(QLatin1Char('u')));
    }
    if (options.unknown || !user) {
        for (qsizetype at = program + 1; at < tokens.size(); ++at) read.append(tokens[at].source);
        return tokens.size();
    }
    read += options.read;
    return options.operand;
}

// env [-iv] [-u NAME] [-C DIR] [-S STRING] [NAME=VALUE]... [--] PROGRAM: the words of
// -S/--split-string join the line in its place.
qsizetype skipEnv(Tokens& tokens, qsizetype at) {
    const auto split = [&](qsizetype index, const QString value) {  // a copy: the token it came from goes
        const qsizetype source = tokens[index].source;
        tokens.remove(index);
        const QStringList words = value.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        for (qsizetype i = 0; i < words.size(); ++i) tokens.insert(index + i, {words[i], source});
    };
    while (at < tokens.size()) {
        const QString word = tokens[at].text;
        if (word == QLatin1String("--")) return at + 1;
        if (word.startsWith(QLatin1String("--"))) {
            const bool splits = word.startsWith(QLatin1String("--split-string"));
            const bool takesValue = splits || word.startsWith(QLatin1String("--unset")) || word.startsWith(QLatin1String("--chdir"));
            if (!takesValue) {
                ++at;
            } else if (const qsizetype equals = word.indexOf(QLatin1Char('=')); equals >= 0) {
                if (splits) split(at, word.mid(equals + 1));
                else ++at;
            } else {
                if (splits && at + 1 < tokens.size()) split(at + 1, tokens[at + 1].text);
                at += splits ? 1 : 2;
            }
            continue;
        }
        if (isOption(word)) {
            // A cluster of flags (-iv); -u, -C and -S take the rest of it, or else the next argument.
            const qsizetype valued = word.indexOf(QRegularExpression(QStringLiteral("[uCS]")), 1);
            if (valued < 0) {
                ++at;
            } else if (valued + 1 < word.size()) {
                if (word.at(valued) == QLatin1Char('S')) split(at, word.mid(valued + 1));
                else ++at;
            } else if (word.at(valued) == QLatin1Char('S')) {
                if (at + 1 < tokens.size()) split(at + 1, tokens[at + 1].text);
                ++at;
            } else {
                at += 2;
            }
            continue;
        }
        if (word == QLatin1String("-") || word.contains(QLatin1Char('='))) {
            ++at;  // "-" is -i; NAME=VALUE an assignment
            continue;
        }
        return at;
    }
    return at;
}

// flatpak [options] run [options] APP [ARGS...]: the application's own program reads the
// arguments, unless --command names another one, which then stands where APP stood.
qsizetype flatpakRun(Tokens& tokens, qsizetype program, QList<qsizetype>& read) {
    qsizetype at = program + 1;
    while (at < tokens.size() && isOption(tokens[at].text)) read.append(tokens[at++].source);
    if (at >= tokens.size() || tokens[at].text != QLatin1String("run")) return tokens.size();
    read.append(tokens[at++].source);
    static const OptionRules runRules{
        {}, {}, {QStringLiteral("--arch"), QStringLiteral("--branch"), QStringLiteral("--command"), QStringLiteral("--cwd"),
                 QStringLiteral("--runtime"), QStringLiteral("--runtime-version"), QStringLiteral("--commit"),
                 QStringLiteral("--runtime-commit"), QStringLiteral("--filesystem"), QStringLiteral("--nofilesystem"),
                 QStringLiteral("--socket"), QStringLiteral("--nosocket"), QStringLiteral("--device"), QStringLiteral("--nodevice"),
                 QStringLiteral("--share"), QStringLiteral("--unshare"), QStringLiteral("--allow"), QStringLiteral("--disallow"),
                 QStringLiteral("--env"), QStringLiteral("--unset-env"), QStringLiteral("--env-fd"), QStringLiteral("--own-name"),
                 QStringLiteral("--talk-name"), QStringLiteral("--no-talk-name"), QStringLiteral("--system-own-name"),
                 QStringLiteral("--system-talk-name"), QStringLiteral("--system-no-talk-name"), QStringLiteral("--add-policy"),
                 QStringLiteral("--remove-policy"), QStringLiteral("--persist"), QStringLiteral("--instance-id-fd"),
                 QStringLiteral("--app-path"), QStringLiteral("--usr-path"), QStringLiteral("--parent-pid")}, {}};
    const ScannedOptions options = scanOptions(tokens, at, runRules);
    read += options.read;
    const qsizetype application = options.operand;
    if (application >= tokens.size()) return tokens.size();
    read.append(tokens[application].source);
    std::optional<Token> command;
    for (qsizetype i = at; i < application; ++i) {
        const QString& word = tokens[i].text;
        if (word.startsWith(QLatin1String("--command="))) command = Token{word.mid(10), tokens[i].source};
        else if (word == QLatin1String("--command") && i + 1 < application) command = Token{tokens[i + 1].text, tokens[i].source};
    }
    if (!command) return tokens.size();
    tokens[application] = *command;
    // flatpak removes its file-forwarding markers before the program sees its arguments.
    for (qsizetype i = tokens.size() - 1; i > application; --i) {
        const QString& word = tokens[i].text;
        if (word == QLatin1String("@@") || word == QLatin1String("@@u") || word == QLatin1String("@@f")) tokens.remove(i);
    }
    return application;
}

}  // namespace

std::optional<qsizetype> wrappedProgram(Tokens& tokens, qsizetype program, QList<qsizetype>& read) {
    const QString name = programName(tokens[program].text);
    if (name == QLatin1String("env")) {
        const qsizetype end = skipEnv(tokens, program + 1);
        for (qsizetype i = program + 1; i < end && i < tokens.size(); ++i) read.append(tokens[i].source);
        return end;
    }
    if (name == QLatin1String("busybox") || name == QLatin1String("toybox")) {
        // The applet is the program; busybox's own options (--list, --install) run none.
        const qsizetype applet = program + 1;
        return applet < tokens.size() && !isOption(tokens[applet].text) ? applet : tokens.size();
    }
    if (name == QLatin1String("flatpak")) return flatpakRun(tokens, program, read);
    if (name == QLatin1String("runuser")) return runuser(tokens, program, read);
    for (const Wrapper& wrapper : wrappers()) {
        if (!wrapper.names.contains(name)) continue;
        const ScannedOptions options = scanOptions(tokens, program + 1, wrapper.rules);
        if (options.unknown) {
            // An option it does not know may take any of the words after it as its value:
            // none of them can be read as data.
            for (qsizetype at = program + 1; at < tokens.size(); ++at) read.append(tokens[at].source);
            return tokens.size();
        }
        read += options.read;
        qsizetype at = options.operand;
        const QRegularExpression shape(QRegularExpression::anchoredPattern(wrapper.operandShape));
        for (int operand = 0; operand < wrapper.operands && at < tokens.size(); ++operand) {
            if (!wrapper.operandShape.isEmpty() && !shape.match(tokens[at].text).hasMatch()) break;
            read.append(tokens[at++].source);
        }
        return at;
    }
    return std::nullopt;
}

}  // namespace quillon::commandCode
