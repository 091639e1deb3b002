/*
 * Decides which words after a shell's name count as code. shellScript() first tries the one form
 * fixedScript() can follow exactly, for POSIX shells only. When that gives nothing, or the shell
 * is of another family, all the arguments are returned.
 */
#include "platform/workspace/ShellScript.h"

#include <QSet>

#include "platform/workspace/ShellNames.h"

namespace quillon::commandCode {

namespace {

// `SHELL [OPTIONS] -c [OPTIONS] SCRIPT [NAME [ARGS...]]` with options this reading knows:
// clusters of the switches below after "-" (-o and -O take the next word), a few long
// switches, "--" before the script. Nothing for any other form.
std::optional<QList<qsizetype>> fixedScript(const Tokens& tokens, qsizetype shell) {
    static const QString switches = QStringLiteral("aCefhlnuvx");
    static const QSet<QString> longSwitches{QStringLiteral("--norc"), QStringLiteral("--noprofile"), QStringLiteral("--posix"),
                                            QStringLiteral("--login"), QStringLiteral("--noediting")};
    QList<qsizetype> read;
    // -c only sets this flag; the script is the first word after all the options. `bash -c -e ls
    // x` gives -c, -e and ls, and leaves x out.
    bool command = false;
    qsizetype at = shell + 1;
    while (at < tokens.size()) {
        const QString& word = tokens[at].text;
        if (word == QLatin1String("--")) {
            read.append(tokens[at++].source);
            // The word after "--" is the script even if it starts with a dash.
            break;
        }
        if (word.startsWith(QLatin1String("--"))) {
            // An unknown option might take the next word as its value, which would shift the
            // script's place, so the whole form is given up.
            if (!longSwitches.contains(word)) return std::nullopt;
            read.append(tokens[at++].source);
            continue;
        }
        if (word.startsWith(QLatin1Char('+')) || word == QLatin1String("-")) return std::nullopt;
        if (!word.startsWith(QLatin1Char('-'))) break;
        read.append(tokens[at++].source);
        // In `-oc pipefail SCRIPT`, o takes pipefail and c sets the flag. `word` still refers to
        // the cluster although `at` has moved on.
        for (const QChar letter : word.mid(1)) {
            if (letter == QLatin1Char('o') || letter == QLatin1Char('O')) {
                if (at >= tokens.size()) return std::nullopt;
                read.append(tokens[at++].source);
            } else if (letter == QLatin1Char('c')) {
                command = true;
            } else if (!switches.contains(letter)) {
                return std::nullopt;
            }
        }
    }
    if (!command || at >= tokens.size()) return std::nullopt;
    read.append(tokens[at].source);
    return read;
}

}  // namespace

std::optional<QList<qsizetype>> shellScript(const Tokens& tokens, qsizetype program) {
    const QString name = programName(tokens[program].text);
    if (!isShellName(name)) return std::nullopt;
    if (readsPosixCommand(name)) {
        if (auto script = fixedScript(tokens, program)) return script;
    }
    // Stays empty for a shell without arguments, which still differs from the nothing given for
    // other programs.
    QList<qsizetype> all;
    for (qsizetype at = program + 1; at < tokens.size(); ++at) all.append(tokens[at].source);
    return all;
}

}  // namespace quillon::commandCode
