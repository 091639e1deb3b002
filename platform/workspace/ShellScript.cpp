#include "platform/workspace/ShellScript.h"

#include <QSet>

namespace quillon::commandCode {

namespace {

// Shells whose -c is a flag: the script is their first operand after the options.
bool isPosixShell(const QString& name) {
    static const QSet<QString> names{QStringLiteral("sh"),   QStringLiteral("bash"), QStringLiteral("dash"), QStringLiteral("zsh"),
                                     QStringLiteral("ksh"),  QStringLiteral("ash"),  QStringLiteral("mksh"), QStringLiteral("rbash"),
                                     QStringLiteral("yash"), QStringLiteral("posh"), QStringLiteral("hush"),
                                     QStringLiteral("lksh"), QStringLiteral("loksh"), QStringLiteral("oksh"), QStringLiteral("pdksh"),
                                     QStringLiteral("sash"), QStringLiteral("rc"),   QStringLiteral("es")};
    return names.contains(name);
}

// Shells whose -c takes the script as its own value, with the short options that take a
// value: the rest of their cluster, or else the next argument.
QString valueOptionsOfCommandShell(const QString& name) {
    if (name == QLatin1String("fish")) return QStringLiteral("cCdfop");
    if (name == QLatin1String("csh") || name == QLatin1String("tcsh")) return QStringLiteral("c");
    return {};
}

// `sh [options] -c [options] SCRIPT [NAME [ARGS...]]`: options may take a value (-o NAME).
// Without -c the first operand is a script file, unless -s reads the script from the input.
QList<qsizetype> posixScript(const Tokens& tokens, qsizetype shell) {
    QList<qsizetype> read;
    bool command = false;
    bool fromInput = false;
    qsizetype at = shell + 1;
    while (at < tokens.size()) {
        const QString& word = tokens[at].text;
        const bool option = word.size() > 1 && (word.front() == QLatin1Char('-') || word.front() == QLatin1Char('+'));
        if (!option && word != QLatin1String("-")) break;
        read.append(tokens[at].source);
        ++at;
        if (word == QLatin1String("--") || word == QLatin1String("-")) break;
        if (word.startsWith(QLatin1String("--"))) {
            if (word == QLatin1String("--rcfile") || word == QLatin1String("--init-file") || word == QLatin1String("--emulate")) {
                if (at < tokens.size()) read.append(tokens[at++].source);
            }
            continue;
        }
        if (word.front() == QLatin1Char('-') && word.contains(QLatin1Char('c'))) command = true;
        if (word.front() == QLatin1Char('-') && word.contains(QLatin1Char('s'))) fromInput = true;
        // -o NAME and -O NAME take the next argument, once for each in a cluster (-eo pipefail).
        for (const QChar letter : word.mid(1)) {
            if ((letter == QLatin1Char('o') || letter == QLatin1Char('O')) && at < tokens.size()) read.append(tokens[at++].source);
        }
    }
    if ((command || !fromInput) && at < tokens.size()) read.append(tokens[at].source);
    return read;
}

// `fish [options] -c SCRIPT [ARGS...]`, `fish --command=SCRIPT`, `csh -c SCRIPT`; fish's -C
// (--init-command) runs its value too.
QList<qsizetype> commandOptionScript(const Tokens& tokens, qsizetype shell, const QString& valueOptions) {
    QList<qsizetype> read;
    bool command = false;
    for (qsizetype at = shell + 1; at < tokens.size(); ++at) {
        const QString& word = tokens[at].text;
        if (word == QLatin1String("--") || !word.startsWith(QLatin1Char('-'))) {
            // Without a command the first operand is a script file.
            if (!command && word == QLatin1String("--")) ++at;
            if (!command && at < tokens.size()) read.append(tokens[at].source);
            return read;
        }
        read.append(tokens[at].source);
        const bool longOption = word.startsWith(QLatin1String("--"));
        const QString name = longOption ? word.section(QLatin1Char('='), 0, 0) : QString();
        if (longOption) {
            const bool runs = name == QLatin1String("--command") || name == QLatin1String("--init-command");
            command = command || runs;
            if (!word.contains(QLatin1Char('=')) && at + 1 < tokens.size() &&
                (runs || name == QLatin1String("--debug") || name == QLatin1String("--debug-output") || name == QLatin1String("--features"))) {
                read.append(tokens[++at].source);
            }
            continue;
        }
        // A short option that takes a value takes the rest of its cluster, or else the next argument.
        for (qsizetype letter = 1; letter < word.size(); ++letter) {
            const QChar c = word.at(letter);
            if (!valueOptions.contains(c)) continue;
            if (c == QLatin1Char('c') || c == QLatin1Char('C')) command = true;
            if (letter + 1 == word.size() && at + 1 < tokens.size()) read.append(tokens[++at].source);
            break;
        }
    }
    return read;
}

}  // namespace

std::optional<QList<qsizetype>> shellScript(const Tokens& tokens, qsizetype program) {
    const QString name = programName(tokens[program].text);
    if (isPosixShell(name)) return posixScript(tokens, program);
    if (const QString valueOptions = valueOptionsOfCommandShell(name); !valueOptions.isEmpty()) {
        return commandOptionScript(tokens, program, valueOptions);
    }
    return std::nullopt;
}

}  // namespace quillon::commandCode
