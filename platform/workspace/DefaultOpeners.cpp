#include "platform/workspace/DefaultOpeners.h"

#include <algorithm>

#include <QSet>

#include "platform/workspace/CodeArguments.h"
#include "platform/workspace/CommandTokens.h"

namespace quillon::defaultOpeners {

namespace {

bool isShellBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n'); }

// Characters the shell expands to file names in an unquoted word.
bool hasPattern(const QString& text) {
    return text.contains(QLatin1Char('*')) || text.contains(QLatin1Char('?')) || text.contains(QLatin1Char('['));
}

// The lines `while read line` reads with IFS empty and without -r: a backslash keeps the
// next character and is dropped, a backslash before a line break joins the lines, and a
// last line without its line break is never read. Nothing for a file the shell reads
// otherwise (a NUL byte, a backslash at its very end).
std::optional<QStringList> shellReadLines(const QString& text) {
    if (text.contains(QChar(0))) return std::nullopt;
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\\')) {
            if (i + 1 >= text.size()) return std::nullopt;
            const QChar next = text.at(++i);
            if (next != QLatin1Char('\n')) line += next;
            continue;
        }
        if (c == QLatin1Char('\n')) {
            lines.append(line);
            line.clear();
            continue;
        }
        line += c;
    }
    return lines;
}

// Whether `echo` prints `text` as it stands in every shell that may run xdg-open (dash
// reads \c, \n, \0NNN… as escapes, bash does not): no backslash that could begin one.
bool echoedAsIs(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('\\')) continue;
        if (i + 1 >= text.size()) return false;
        const QChar next = text.at(i + 1);
        if (next == QLatin1Char('\\') || (next.unicode() < 128 && next.isLetterOrNumber())) return false;
    }
    return true;
}

// The values xdg-open's get_key prints for `key`: every "KEY=" line of a [Desktop Entry]
// group, after the first "=". Nothing when echo might not print one as it stands.
std::optional<QStringList> genericKey(const QStringList& lines, const QString& key) {
    QStringList values;
    bool inEntry = false;
    for (const QString& line : lines) {
        if (line == QLatin1String("[Desktop Entry]")) {
            inEntry = true;
        } else if (line.startsWith(QLatin1Char('['))) {
            inEntry = false;
        } else if (inEntry && line.startsWith(key + QLatin1Char('='))) {
            if (!echoedAsIs(line)) return std::nullopt;
            values.append(line.mid(key.size() + 1));
        }
    }
    return values;
}

// `read first rest` without -r: blanks around the words dropped, a backslash keeps the
// next character (a blank it keeps separates nothing) and is dropped.
std::pair<QString, QString> firstAndRest(const QString& line) {
    QString first;
    QString rest;
    qsizetype i = 0;
    while (i < line.size() && isShellBlank(line.at(i))) ++i;
    for (; i < line.size() && !isShellBlank(line.at(i)); ++i) {
        if (line.at(i) == QLatin1Char('\\') && i + 1 < line.size()) ++i;
        first += line.at(i);
    }
    while (i < line.size() && isShellBlank(line.at(i))) ++i;
    for (; i < line.size(); ++i) {
        if (line.at(i) == QLatin1Char('\\') && i + 1 < line.size()) ++i;
        rest += line.at(i);
    }
    return {first, rest};
}

QStringList shellWords(const QString& text) {
    QStringList words;
    QString word;
    for (const QChar c : text) {
        if (!isShellBlank(c)) {
            word += c;
        } else if (!word.isEmpty()) {
            words.append(word);
            word.clear();
        }
    }
    if (!word.isEmpty()) words.append(word);
    return words;
}

// `printf -- FORMAT DOCUMENT` for a format that only holds "%s" and "%%"; nothing for any
// other directive or escape.
std::optional<QString> printedWith(const QString& format, const QString& document) {
    QString result;
    bool used = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\\')) return std::nullopt;
        if (c != QLatin1Char('%')) {
            result += c;
            continue;
        }
        if (i + 1 >= format.size()) return std::nullopt;
        const QChar directive = format.at(++i);
        if (directive == QLatin1Char('%')) {
            result += c;
        } else if (directive == QLatin1Char('s')) {
            if (!used) result += document;  // one argument: a later %s prints nothing
            used = true;
        } else {
            return std::nullopt;
        }
    }
    return result;
}

}  // namespace

QStringList execValues(const QByteArray& entryText) {
    QStringList values;
    bool inEntry = false;
    for (const QByteArray& raw : entryText.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        if (line.startsWith(QLatin1Char('['))) {
            inEntry = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (inEntry && equals > 0 && line.left(equals).trimmed() == QLatin1String("Exec")) {
            values.append(line.mid(equals + 1).trimmed());
        }
    }
    return values;
}

std::optional<OpenerCommand> genericEntryCommand(const QByteArray& entryText, const QString& document) {
    const auto lines = shellReadLines(QString::fromUtf8(entryText));
    if (!lines) return std::nullopt;
    const auto exec = genericKey(*lines, QStringLiteral("Exec"));
    if (!exec) return std::nullopt;
    // first_word and last_word read the first line get_key prints.
    const auto [program, rest] = firstAndRest(exec->value(0));
    if (hasPattern(program) || hasPattern(rest)) return std::nullopt;
    OpenerCommand command;
    command.arguments.append(program);
    bool replaced = false;
    for (const QString& word : shellWords(rest)) {
        if (word == QLatin1String("%c") || word == QLatin1String("%i")) {
            const auto value = genericKey(*lines, word == QLatin1String("%c") ? QStringLiteral("Name") : QStringLiteral("Icon"));
            if (!value) return std::nullopt;
            if (word == QLatin1String("%i")) command.arguments.append(QStringLiteral("--icon"));
            command.arguments.append(value->join(QLatin1Char('\n')));
            replaced = true;
        } else if (word.size() == 2 && word.front() == QLatin1Char('%') && QStringLiteral("fFuU").contains(word.at(1))) {
            command.document.append(command.arguments.size());
            command.arguments.append(document);
            replaced = true;
        } else {
            command.arguments.append(word);
        }
    }
    if (!replaced) {
        command.document.append(command.arguments.size());
        command.arguments.append(document);
    }
    return command;
}

std::optional<std::vector<OpenerCommand>> browserCommands(const QByteArray& browser, const QString& document) {
    QString value = QString::fromLocal8Bit(browser);
    // Other readers of $BROWSER split it otherwise (Python's webbrowser by the shell's
    // quotes): a value whose quotes could tell them apart is not read exactly.
    if (value.contains(QLatin1Char('\\')) || value.contains(QLatin1Char('\'')) || value.contains(QLatin1Char('"')) ||
        hasPattern(value)) {
        return std::nullopt;
    }
    // xdg-open drops itself from the list first: all of it when it is the list, else through
    // an unquoted echo (which would join the words of a program with blanks differently).
    if (value == QLatin1String("xdg-open")) return std::vector<OpenerCommand>();
    if (value.endsWith(QLatin1String(":xdg-open")) || value.startsWith(QLatin1String("xdg-open:"))) {
        if (std::any_of(value.begin(), value.end(), isShellBlank)) return std::nullopt;
        value.replace(QLatin1String(":xdg-open"), QString()).replace(QLatin1String("xdg-open:"), QString());
    }
    std::vector<OpenerCommand> commands;
    for (const QString& entry : value.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        const QStringList words = shellWords(entry);
        if (words.isEmpty()) continue;
        OpenerCommand command;
        if (entry.contains(QLatin1String("%s"))) {
            // Every word is printed with the document as its one argument.
            for (const QString& word : words) {
                const auto printed = printedWith(word, document);
                if (!printed) return std::nullopt;
                if (word.contains(QLatin1String("%s"))) command.document.append(command.arguments.size());
                command.arguments.append(*printed);
            }
        } else {
            command.arguments = words;
            command.document.append(command.arguments.size());
            command.arguments.append(document);
        }
        commands.push_back(command);
    }
    // Debian's sensible-browser runs the whole value split at blanks, with the document after it.
    if (const QStringList words = shellWords(value); !words.isEmpty()) {
        OpenerCommand command;
        command.arguments = words;
        command.document.append(command.arguments.size());
        command.arguments.append(document);
        commands.push_back(command);
    }
    return commands;
}

bool runsTheDocument(const OpenerCommand& command) {
    const auto code = commandCode::codeArguments(command.arguments);
    return std::any_of(command.document.begin(), command.document.end(), [&](qsizetype at) { return code.contains(at); });
}

namespace {

// Openers that look up the default entry of the document's type and start it, and those
// that run $BROWSER and then such an opener. KDE's kioclient and kfmclient open a page in
// the application they are told or KDE's own browser setting names: no such opener.
bool opensTheDefaultEntry(const QString& name) {
    static const QSet<QString> openers{QStringLiteral("xdg-open"),  QStringLiteral("gvfs-open"), QStringLiteral("gnome-open"),
                                       QStringLiteral("mate-open"), QStringLiteral("kde-open"),  QStringLiteral("dde-open"),
                                       QStringLiteral("handlr"),    QStringLiteral("mimeo"),     QStringLiteral("mimeopen"),
                                       QStringLiteral("sensible-browser"), QStringLiteral("webbrowser")};
    return openers.contains(name);
}

bool isPython(const QString& name) {
    return name == QLatin1String("python") || name == QLatin1String("pypy") || name == QLatin1String("ipython");
}

// The words of a piece of code as names a program could be called by ("xdg-open",
// "/usr/bin/gio", "webbrowser"): split at every character no such name holds.
QStringList codeWords(const QString& code) {
    QStringList words;
    QString word;
    for (const QChar c : code) {
        if (c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_') || c == QLatin1Char('+') ||
            c == QLatin1Char('/')) {
            word += c;
        } else if (!word.isEmpty()) {
            words.append(word);
            word.clear();
        }
    }
    if (!word.isEmpty()) words.append(word);
    return words;
}

// `gtk-launch [OPTIONS] APPLICATION [URI…]`: the desktop-file ID it starts ("firefox" is
// "firefox.desktop"), or nothing when the line does not fix one.
std::optional<QString> launchedEntry(const QStringList& words, const QString& document) {
    for (qsizetype at = 1; at < words.size(); ++at) {
        const QString& word = words[at];
        if (word.contains(document)) return std::nullopt;
        if (word.startsWith(QLatin1Char('-'))) continue;  // only --help, --version, which start nothing
        return word.endsWith(QLatin1String(".desktop")) ? word : word + QStringLiteral(".desktop");
    }
    return std::nullopt;
}

}  // namespace

OpenerUse openerUse(const QStringList& arguments, const QString& document) {
    OpenerUse use;
    const commandCode::CommandReading reading = commandCode::readCommand(arguments);
    // Every place the reading finds a program.
    for (const QStringList& words : reading.programs) {
        if (words.isEmpty() || words.front().contains(document)) continue;
        const QString name = commandCode::programName(words.front());
        if (name == QLatin1String("gio")) {
            if (words.value(1) == QLatin1String("open")) use.defaultEntry = true;
            else use.unknown = true;
        } else if (name == QLatin1String("gtk-launch")) {
            if (const auto id = launchedEntry(words, document)) use.entries.append(*id);
            else use.unknown = true;
        } else if (opensTheDefaultEntry(name)) {
            use.defaultEntry = true;
        } else if (isPython(name) && (words.contains(QStringLiteral("webbrowser")) || words.contains(QStringLiteral("-mwebbrowser")))) {
            use.defaultEntry = true;
        }
    }
    // The code the line runs, which may call an opener with the document as its parameter
    // (the programs themselves, code too, are read above).
    QSet<QString> programs;
    for (const QStringList& words : reading.programs) {
        if (!words.isEmpty()) programs.insert(words.front());
    }
    for (const qsizetype at : reading.code) {
        if (at >= arguments.size() || arguments[at].contains(document) || programs.contains(arguments[at])) continue;
        const QStringList words = codeWords(arguments[at]);
        for (qsizetype i = 0; i < words.size(); ++i) {
            const QString name = commandCode::programName(words[i]);
            if (name == QLatin1String("gio")) {
                if (words.value(i + 1) == QLatin1String("open")) use.defaultEntry = true;
                else use.unknown = true;
            } else if (name == QLatin1String("gtk-launch")) {
                use.unknown = true;
            } else if (opensTheDefaultEntry(name)) {
                use.defaultEntry = true;
            }
        }
    }
    use.entries.removeDuplicates();
    return use;
}

}  // namespace quillon::defaultOpeners
