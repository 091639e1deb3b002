#include "platform/workspace/ShellScript.h"

#include <QRegularExpression>
#include <QSet>

namespace quillon::shellScript {

namespace {

// Shells whose -c is a flag: the script is their first operand after the options.
bool isPosixShell(const QString& name) {
    static const QSet<QString> names{QStringLiteral("sh"),   QStringLiteral("bash"), QStringLiteral("dash"), QStringLiteral("zsh"),
                                     QStringLiteral("ksh"),  QStringLiteral("ash"),  QStringLiteral("mksh"), QStringLiteral("rbash"),
                                     QStringLiteral("yash"), QStringLiteral("posh")};
    return names.contains(name);
}

// Shells whose -c takes the script as its own value, with the short options that take a
// value: the rest of their cluster, or else the next argument.
QString valueOptionsOfCommandShell(const QString& name) {
    if (name == QLatin1String("fish")) return QStringLiteral("cCdfop");
    if (name == QLatin1String("csh") || name == QLatin1String("tcsh")) return QStringLiteral("c");
    return {};
}

QString programName(const QString& program) { return program.mid(program.lastIndexOf(QLatin1Char('/')) + 1); }

// One argument and where it came from in the Exec line (the words env -S splits
// from one argument all come from it).
struct Token {
    QString text;
    qsizetype source;
};

// Skips env's options and NAME=VALUE assignments from `at`; returns where its program stands.
// The words of -S/--split-string join the line in its place.
qsizetype skipEnv(QList<Token>& tokens, qsizetype at) {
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
        if (word.startsWith(QLatin1Char('-')) && word.size() > 1) {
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

// `sh [options] -c [options] SCRIPT [NAME [ARGS...]]`: options may take a value (-o NAME).
QList<qsizetype> posixScript(const QList<Token>& tokens, qsizetype shell) {
    QList<qsizetype> read;
    bool command = false;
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
        // -o NAME and -O NAME take the next argument, once for each in a cluster (-eo pipefail).
        for (const QChar letter : word.mid(1)) {
            if ((letter == QLatin1Char('o') || letter == QLatin1Char('O')) && at < tokens.size()) read.append(tokens[at++].source);
        }
    }
    if (!command || at >= tokens.size()) return {};
    read.append(tokens[at].source);
    return read;
}

// `fish [options] -c SCRIPT [ARGS...]`, `fish --command=SCRIPT`, `csh -c SCRIPT`; fish's -C
// (--init-command) runs its value too.
QList<qsizetype> commandOptionScript(const QList<Token>& tokens, qsizetype shell, const QString& valueOptions) {
    QList<qsizetype> read;
    bool command = false;
    for (qsizetype at = shell + 1; at < tokens.size(); ++at) {
        const QString& word = tokens[at].text;
        if (word == QLatin1String("--") || !word.startsWith(QLatin1Char('-'))) break;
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
    return command ? read : QList<qsizetype>();
}

}  // namespace

QList<qsizetype> scriptArguments(const QStringList& arguments) {
    QList<Token> tokens;
    for (qsizetype i = 0; i < arguments.size(); ++i) tokens.append({arguments[i], i});
    qsizetype program = 0;
    while (program < tokens.size() && programName(tokens[program].text) == QLatin1String("env")) program = skipEnv(tokens, program + 1);
    if (program >= tokens.size()) return {};
    const QString name = programName(tokens[program].text);
    if (isPosixShell(name)) return posixScript(tokens, program);
    if (const QString valueOptions = valueOptionsOfCommandShell(name); !valueOptions.isEmpty()) {
        return commandOptionScript(tokens, program, valueOptions);
    }
    return {};
}

}  // namespace quillon::shellScript
