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

// The program's name without its folder, letter case, and the parts Debian adds to the
// names it installs interpreters and shells under: a version, a platform triplet, a
// build flavour and a "bsd-" origin ("/usr/bin/python3.11" → "python",
// "perl5.36-x86_64-linux-gnu" → "perl", "python3.11-dbg" → "python", "bsd-csh" → "csh",
// "bash-static" → "bash", "nodejs" → "node", "proxychains4" → "proxychains",
// "Eterm" → "eterm"). Reading more names as an interpreter's only ever refuses more.
inline QString programName(const QString& program) {
    QString name = program.mid(program.lastIndexOf(QLatin1Char('/')) + 1).toLower();
    static const QRegularExpression triplet(QStringLiteral("-[a-z0-9_]+(-[a-z0-9_]+)?-(linux|gnu|kfreebsd)(-[a-z0-9_]+)?$"));
    static const QRegularExpression leadingTriplet(QStringLiteral("^[a-z0-9_]+(-[a-z0-9_]+)?-linux-[a-z0-9_]+-"));
    static const QRegularExpression flavour(QStringLiteral("-(static|dbg|debug)$"));
    static const QRegularExpression version(QStringLiteral("[0-9.]+$"));
    for (QString before; before != name;) {
        before = name;
        name.remove(triplet).remove(leadingTriplet).remove(flavour);
        if (name.startsWith(QLatin1String("bsd-")) && name.size() > 4) name.remove(0, 4);
        if (!name.remove(version).isEmpty()) continue;
        name = before;  // a name of digits only stays as it is
        break;
    }
    if (name == QLatin1String("nodejs")) return QStringLiteral("node");
    return name;
}

// The words of a space-separated list, for the tables of names and options.
inline QStringList wordList(const char* text) { return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

// Whether `word` is an option cluster or long option ("-x", "--name"), not "-" or an operand.
inline bool isOption(const QString& word) { return word.size() > 1 && word.front() == QLatin1Char('-'); }

}  // namespace quillon::commandCode
