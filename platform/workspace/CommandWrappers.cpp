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

const QList<Wrapper>& wrappers() {
    static const QList<Wrapper> list{
        {{QStringLiteral("nice")}, {QStringLiteral("n"), {}, {QStringLiteral("--adjustment")}, {}}},
        {{QStringLiteral("setsid"), QStringLiteral("nohup"), QStringLiteral("nocache"), QStringLiteral("prime-run"),
          QStringLiteral("primusrun"), QStringLiteral("gamemoderun"), QStringLiteral("mangohud"), QStringLiteral("catchsegv"),
          QStringLiteral("firejail"), QStringLiteral("unshare"), QStringLiteral("pasuspender"), QStringLiteral("aoss"),
          QStringLiteral("valgrind"), QStringLiteral("ltrace")},
         {}},
        {{QStringLiteral("timeout")}, {QStringLiteral("ks"), {}, {QStringLiteral("--kill-after"), QStringLiteral("--signal")}, {}}, 1},
        {{QStringLiteral("stdbuf")}, {QStringLiteral("ioe"), {}, {QStringLiteral("--input"), QStringLiteral("--output"), QStringLiteral("--error")}, {}}},
        {{QStringLiteral("ionice")},
         {QStringLiteral("cnpPu"), {}, {QStringLiteral("--class"), QStringLiteral("--classdata"), QStringLiteral("--pid"), QStringLiteral("--pgid"), QStringLiteral("--uid")}, {}}},
        {{QStringLiteral("chrt")},
         {QStringLiteral("TPD"), {}, {QStringLiteral("--sched-runtime"), QStringLiteral("--sched-period"), QStringLiteral("--sched-deadline")}, {}},
         1,
         QStringLiteral("[0-9]+")},
        {{QStringLiteral("taskset")}, {}, 1, QStringLiteral("[0-9a-fA-Fx,:-]+")},
        {{QStringLiteral("flatpak-spawn")},
         {{}, {}, {QStringLiteral("--env"), QStringLiteral("--unset-env"), QStringLiteral("--forward-fd"), QStringLiteral("--directory"),
                   QStringLiteral("--sandbox-expose"), QStringLiteral("--sandbox-expose-ro"), QStringLiteral("--sandbox-expose-path"),
                   QStringLiteral("--sandbox-expose-path-ro"), QStringLiteral("--sandbox-flag"), QStringLiteral("--app-path"), QStringLiteral("--usr-path")}, {}}},
        {{QStringLiteral("time")}, {QStringLiteral("of"), {}, {QStringLiteral("--output"), QStringLiteral("--format")}, {}}},
        {{QStringLiteral("torsocks")}, {QStringLiteral("uapP"), {}, {QStringLiteral("--user"), QStringLiteral("--pass"), QStringLiteral("--address"), QStringLiteral("--port")}, {}}},
        {{QStringLiteral("proxychains")}, {QStringLiteral("f"), {}, {}, {}}},
        {{QStringLiteral("optirun")}, {QStringLiteral("bc"), {}, {QStringLiteral("--bridge"), QStringLiteral("--compress"), QStringLiteral("--vgl-options")}, {}}},
        {{QStringLiteral("dbus-launch"), QStringLiteral("dbus-run-session")},
         {{}, {}, {QStringLiteral("--config-file"), QStringLiteral("--dbus-daemon"), QStringLiteral("--autolaunch")}, {}}},
        {{QStringLiteral("systemd-inhibit")}, {{}, {}, {QStringLiteral("--what"), QStringLiteral("--who"), QStringLiteral("--why"), QStringLiteral("--mode")}, {}}},
        {{QStringLiteral("xvfb-run")},
         {QStringLiteral("efnpsw"), {}, {QStringLiteral("--error-file"), QStringLiteral("--auth-file"), QStringLiteral("--server-num"),
                                         QStringLiteral("--xauth-protocol"), QStringLiteral("--server-args"), QStringLiteral("--wait")}, {}}},
        {{QStringLiteral("strace")}, {QStringLiteral("abeEIoOpPsSuUX"), {}, {}, {}}},
        {{QStringLiteral("pkexec")}, {{}, {}, {QStringLiteral("--user")}, {}}},
        {{QStringLiteral("chroot")}, {{}, {}, {QStringLiteral("--userspec"), QStringLiteral("--groups")}, {}}, 1},
    };
    return list;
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
    for (const Wrapper& wrapper : wrappers()) {
        if (!wrapper.names.contains(name)) continue;
        const ScannedOptions options = scanOptions(tokens, program + 1, wrapper.rules);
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
