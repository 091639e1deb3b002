#include "platform/workspace/CommandWrappers.h"

#include <QRegularExpression>

#include "platform/workspace/EnvSplitString.h"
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

// The long option GNU getopt takes `word` ("--spl", "--split-string=X") for: an exact name,
// or the one name it abbreviates; empty when none or several.
QString longOptionName(const QString& word, const QStringList& names) {
    const QString given = word.section(QLatin1Char('='), 0, 0);
    if (names.contains(given)) return given;
    QString found;
    for (const QString& name : names) {
        if (!name.startsWith(given)) continue;
        if (!found.isEmpty()) return {};
        found = name;
    }
    return found;
}

// env [-0iv] [-u NAME] [-C DIR] [-a ARG] [-S STRING] [--]... [NAME=VALUE]... PROGRAM, read as
// GNU env reads it: the words of -S/--split-string, split by its own rules, join the line
// in its place and may hold options again; options end at the first other word, and after
// an assignment the next word without "=" is the program, whatever it looks like. An
// option env does not know, or a -S value not read exactly, leaves nothing to read.
std::optional<qsizetype> skipEnv(Tokens& tokens, qsizetype at) {
    static const QStringList valueNames = wordList("--unset --chdir --split-string --argv0");
    static const QStringList flagNames =
        wordList("--ignore-environment --null --debug --help --version --list-signal-handling --block-signal "
                 "--default-signal --ignore-signal");
    static const QStringList signalNames = wordList("--block-signal --default-signal --ignore-signal");
    const QStringList allNames = valueNames + flagNames;
    const auto split = [&](qsizetype index, const QString value) -> bool {  // a copy: the token it came from goes
        const auto words = envSplitString(value);
        if (!words) return false;
        const qsizetype source = tokens[index].source;
        tokens.remove(index);
        for (qsizetype i = 0; i < words->size(); ++i) tokens.insert(index + i, {words->at(i), source});
        return true;
    };
    // Takes the value of the option at `at`: `glued` ("=X", or the rest of a cluster) or
    // else the next word; a -S value is split in place, where it is read again.
    const auto takeValue = [&](const std::optional<QString>& glued, bool splits) -> bool {
        if (glued) {
            if (splits) return split(at, *glued);
            ++at;
            return true;
        }
        if (at + 1 >= tokens.size()) return false;
        if (!splits) {
            at += 2;
            return true;
        }
        if (!split(at + 1, tokens[at + 1].text)) return false;
        ++at;
        return true;
    };
    bool optionsEnded = false;
    while (at < tokens.size()) {
        const QString word = tokens[at].text;
        if (optionsEnded || !isOption(word)) {
            if (word.contains(QLatin1Char('=')) && !word.startsWith(QLatin1Char('='))) {
                optionsEnded = true;  // NAME=VALUE
                ++at;
                continue;
            }
            if (word == QLatin1String("-") && !optionsEnded) {
                optionsEnded = true;  // "-" is -i
                ++at;
                continue;
            }
            return at;
        }
        if (word == QLatin1String("--")) {
            ++at;
            optionsEnded = true;  // what follows is assignments, then the program
            continue;
        }
        if (word.startsWith(QLatin1String("--"))) {
            const QString name = longOptionName(word, allNames);
            const bool hasValue = word.contains(QLatin1Char('='));
            if (name.isEmpty() || (hasValue && flagNames.contains(name) && !signalNames.contains(name))) return std::nullopt;
            if (flagNames.contains(name)) {
                ++at;
                continue;
            }
            const auto glued = hasValue ? std::optional(word.section(QLatin1Char('='), 1)) : std::nullopt;
            if (!takeValue(glued, name == QLatin1String("--split-string"))) return std::nullopt;
            continue;
        }
        // A cluster of flags (-iv); -u, -C, -a and -S take the rest of it, or else the next argument.
        qsizetype letter = 1;
        while (letter < word.size() && QStringLiteral("0iv").contains(word.at(letter))) ++letter;
        if (letter == word.size()) {
            ++at;
            continue;
        }
        const QChar valued = word.at(letter);
        if (!QStringLiteral("uCaS").contains(valued)) return std::nullopt;
        const auto glued = letter + 1 < word.size() ? std::optional(word.mid(letter + 1)) : std::nullopt;
        if (!takeValue(glued, valued == QLatin1Char('S'))) return std::nullopt;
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
        const auto end = skipEnv(tokens, program + 1);
        const qsizetype last = end ? *end : tokens.size();
        for (qsizetype i = program + 1; i < last && i < tokens.size(); ++i) read.append(tokens[i].source);
        return last;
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
