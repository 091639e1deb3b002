#pragma once
// The words of a command line as the programs in it read them, each with the index of
// the Exec argument it came from (words a wrapper splits out of one argument, as
// `env -S` does, all come from that argument). Shared by the readers that find which
// arguments a program in the line runs as code.
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace quillon::commandCode {

struct Token {
    QString text;
    qsizetype source;
};
using Tokens = QList<Token>;

inline Tokens tokensOf(const QStringList& arguments) {
    Tokens tokens;
    for (qsizetype i = 0; i < arguments.size(); ++i) tokens.append({arguments[i], i});
    return tokens;
}

// The program's name without its folder, letter case, static-build suffix and version
// ("/usr/bin/python3.11" → "python", "nodejs" → "node", "proxychains4" → "proxychains",
// "bash-static" → "bash", "Eterm" → "eterm").
inline QString programName(const QString& program) {
    QString name = program.mid(program.lastIndexOf(QLatin1Char('/')) + 1).toLower();
    if (name.endsWith(QLatin1String("-static"))) name.chop(7);
    static const QRegularExpression version(QStringLiteral("[0-9.]+$"));
    name.remove(version);
    if (name == QLatin1String("nodejs")) return QStringLiteral("node");
    return name;
}

// The words of a space-separated list, for the tables of names and options.
inline QStringList wordList(const char* text) { return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

// Whether `word` is an option cluster or long option ("-x", "--name"), not "-" or an operand.
inline bool isOption(const QString& word) { return word.size() > 1 && word.front() == QLatin1Char('-'); }

}  // namespace quillon::commandCode
