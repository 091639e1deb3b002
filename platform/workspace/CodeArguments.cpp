#include "platform/workspace/CodeArguments.h"

#include <QSet>

#include "platform/workspace/CommandTokens.h"
#include "platform/workspace/CommandWrappers.h"
#include "platform/workspace/Interpreters.h"
#include "platform/workspace/ShellScript.h"

namespace quillon::commandCode {

namespace {

// Programs that join their arguments into a shell command, run them as another user or
// on another machine, or read them as commands of their own: every argument is code.
bool runsItsArguments(const QString& name) {
    static const QSet<QString> names{
        QStringLiteral("su"),      QStringLiteral("sudo"),   QStringLiteral("doas"),        QStringLiteral("runuser"),
        QStringLiteral("xdg-su"),  QStringLiteral("sg"),     QStringLiteral("script"),      QStringLiteral("watch"),
        QStringLiteral("tmux"),    QStringLiteral("screen"), QStringLiteral("byobu"),       QStringLiteral("dtach"),
        QStringLiteral("abduco"),  QStringLiteral("ssh"),    QStringLiteral("xargs"),       QStringLiteral("parallel"),
        QStringLiteral("systemd-run"), QStringLiteral("bwrap"), QStringLiteral("at"),      QStringLiteral("batch"),
        QStringLiteral("nsenter"), QStringLiteral("setpriv"), QStringLiteral("runcon"),    QStringLiteral("eval"),
        QStringLiteral("exec"),    QStringLiteral("xdotool"), QStringLiteral("xonsh"),     QStringLiteral("nu"),
        QStringLiteral("elvish"),  QStringLiteral("osh"),    QStringLiteral("ysh"),         QStringLiteral("gksu"),
        QStringLiteral("gksudo"),  QStringLiteral("kdesu"),  QStringLiteral("kdesudo"),     QStringLiteral("beesu")};
    return names.contains(name);
}

bool isTerminal(const QString& name) {
    static const QSet<QString> names{
        QStringLiteral("x-terminal-emulator"), QStringLiteral("xterm"),          QStringLiteral("uxterm"),
        QStringLiteral("lxterm"),              QStringLiteral("gnome-terminal"), QStringLiteral("gnome-terminal.wrapper"),
        QStringLiteral("konsole"),             QStringLiteral("xfce4-terminal"), QStringLiteral("xfce4-terminal.wrapper"),
        QStringLiteral("mate-terminal"),       QStringLiteral("mate-terminal.wrapper"), QStringLiteral("lxterminal"),
        QStringLiteral("terminator"),          QStringLiteral("tilix"),          QStringLiteral("kitty"),
        QStringLiteral("alacritty"),           QStringLiteral("urxvt"),          QStringLiteral("urxvtc"),
        QStringLiteral("rxvt"),                QStringLiteral("rxvt-unicode"),   QStringLiteral("st"),
        QStringLiteral("stterm"),              QStringLiteral("sakura"),         QStringLiteral("qterminal"),
        QStringLiteral("terminology"),         QStringLiteral("foot"),           QStringLiteral("footclient"),
        QStringLiteral("wezterm"),             QStringLiteral("eterm"),          QStringLiteral("aterm"),
        QStringLiteral("roxterm"),             QStringLiteral("guake"),          QStringLiteral("tilda"),
        QStringLiteral("cool-retro-term"),     QStringLiteral("deepin-terminal"), QStringLiteral("kgx"),
        QStringLiteral("ptyxis"),              QStringLiteral("termit"),         QStringLiteral("zutty"),
        QStringLiteral("xiterm"),              QStringLiteral("mlterm"),         QStringLiteral("yakuake")};
    return names.contains(name);
}

// A terminal runs the command after -e, -x, --execute, --command or "--", read again from
// there. Everything before it is the terminal's own (--command=TEXT is a command line
// it splits itself), and a terminal whose command is not marked so reads all of its
// arguments as the command: all count as code.
qsizetype terminalCommandStart(const Tokens& tokens, qsizetype terminal, QList<qsizetype>& code) {
    for (qsizetype at = terminal + 1; at < tokens.size(); ++at) {
        const QString& word = tokens[at].text;
        code.append(tokens[at].source);
        if (word == QLatin1String("-e") || word == QLatin1String("-x") || word == QLatin1String("--execute") ||
            word == QLatin1String("--") || word == QLatin1String("--command")) {
            return at + 1;
        }
    }
    return tokens.size();
}

}  // namespace

QList<qsizetype> codeArguments(const QStringList& arguments) {
    Tokens tokens = tokensOf(arguments);
    QList<qsizetype> code;
    qsizetype program = 0;
    // Each step moves right, but env -S can add words: the step count bounds the walk.
    for (int step = 0; program < tokens.size() && step < 256; ++step) {
        code.append(tokens[program].source);
        if (const auto wrapped = wrappedProgram(tokens, program, code)) {
            program = *wrapped;
            continue;
        }
        if (const auto script = shellScript(tokens, program)) {
            code += *script;
            break;
        }
        if (const auto read = interpreterCode(tokens, program)) {
            code += *read;
            break;
        }
        const QString name = programName(tokens[program].text);
        if (isTerminal(name)) {
            program = terminalCommandStart(tokens, program, code);
            continue;
        }
        if (runsItsArguments(name)) {
            for (qsizetype at = program + 1; at < tokens.size(); ++at) code.append(tokens[at].source);
        }
        break;
    }
    return code;
}

}  // namespace quillon::commandCode
