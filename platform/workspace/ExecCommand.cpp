#include "platform/workspace/ExecCommand.h"

#include <QUrl>
#include <algorithm>
#include <vector>

#include "platform/workspace/DesktopEntry.h"
#include "platform/workspace/CodeArguments.h"

namespace quillon::execCommand {

namespace {

bool isFile(const QString& document) { return document.startsWith(QLatin1Char('/')) || QUrl(document).isLocalFile(); }

// "%f" and "%F" want local paths: a file URL becomes its path.
QString asPath(const QString& document) {
    const QUrl url(document);
    return url.isLocalFile() ? url.toLocalFile() : document;
}

// One argument of an Exec line and whether any part of it was written between quotes.
struct Word {
    QString text;
    bool quoted = false;
};

// Splits the line as GLib does (g_shell_parse_argv after the string unescaping): blanks
// separate arguments; '…' keeps everything as written; "…" keeps everything but \" \`
// \$ \\ and a backslash before a line break; outside quotes a backslash keeps the next
// character (a line break after it is dropped with it), and "#" right after a space or
// a line break comments out the rest of its line. Nothing when a quote is left open
// or the line ends in a backslash.
std::optional<std::vector<Word>> words(const QString& rawExec) {
    const QString exec = unescapeDesktopString(rawExec);
    std::vector<Word> result;
    Word current;
    bool inArgument = false;
    QChar quote;  // '"' or '\'' while inside quotes
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        if (quote == QLatin1Char('\'')) {
            if (c == quote) quote = QChar();
            else current.text += c;
            continue;
        }
        if (quote == QLatin1Char('"')) {
            if (c == QLatin1Char('\\') && i + 1 < exec.size() && QStringLiteral("\"`$\\\n").contains(exec.at(i + 1))) {
                current.text += exec.at(++i);
            } else if (c == quote) {
                quote = QChar();
            } else {
                current.text += c;
            }
            continue;
        }
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n')) {
            if (inArgument) result.push_back(current);
            current = Word();
            inArgument = false;
            continue;
        }
        if (c == QLatin1Char('#') && (i == 0 || exec.at(i - 1) == QLatin1Char(' ') || exec.at(i - 1) == QLatin1Char('\n'))) {
            while (i + 1 < exec.size() && exec.at(i + 1) != QLatin1Char('\n')) ++i;
            continue;
        }
        if (c == QLatin1Char('\\')) {
            if (i + 1 >= exec.size()) return std::nullopt;
            const QChar next = exec.at(++i);
            if (next == QLatin1Char('\n')) continue;  // a line continued
            // An escaped character is quoted: a field code cannot be made of it.
            inArgument = true;
            current.quoted = true;
            current.text += next;
            continue;
        }
        inArgument = true;
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            current.quoted = true;
            continue;
        }
        current.text += c;
    }
    if (!quote.isNull()) return std::nullopt;
    if (inArgument) result.push_back(current);
    return result;
}

// The field codes in an argument ("%%" is a percent sign, not a code).
QString codesIn(const QString& argument) {
    QString codes;
    for (qsizetype i = 0; i + 1 < argument.size(); ++i) {
        if (argument.at(i) != QLatin1Char('%')) continue;
        const QChar code = argument.at(++i);
        if (code != QLatin1Char('%')) codes += code;
    }
    return codes;
}

bool holdsDocument(const QString& argument) {
    const QString codes = codesIn(argument);
    return std::any_of(codes.begin(), codes.end(), [](QChar code) { return QStringLiteral("fFuU").contains(code); });
}

// Expands the codes of an argument in place; the result stays one argument. Inside it
// "%u" is the first document, "%f" its path, "%c" the name, "%k" the entry's path; a code
// with nothing to give is removed. Nothing (the whole line is refused) for a code inside
// quotes (the text is meant for whatever reads the argument: a shell, say), for a list code
// or the icon (they only stand alone), for an unknown code, and for a document that is no
// file where a file name belongs.
std::optional<QString> expandInline(const Word& word, const DesktopApplication& application, const QStringList& documents) {
    QString result;
    const QString& argument = word.text;
    for (qsizetype i = 0; i < argument.size(); ++i) {
        const QChar c = argument.at(i);
        if (c != QLatin1Char('%') || i + 1 >= argument.size()) {
            result += c;
            continue;
        }
        const QChar code = argument.at(++i);
        if (code == QLatin1Char('%')) {
            result += QLatin1Char('%');
            continue;
        }
        if (word.quoted) return std::nullopt;
        switch (code.unicode()) {
        case 'u':
            if (!documents.isEmpty()) result += documents.first();
            break;
        case 'f':
            if (documents.isEmpty()) break;
            if (!isFile(documents.first())) return std::nullopt;
            result += asPath(documents.first());
            break;
        case 'c': result += application.name; break;
        case 'k': result += application.path; break;
        case 'd': case 'D': case 'n': case 'N': case 'v': case 'm': break;  // deprecated: dropped
        default: return std::nullopt;  // %F %U %i stand alone or not at all
        }
    }
    return result;
}

// The words as the program receives them, but for the documents: the entry's name (%c),
// path (%k) and icon (%i) are words of the line like any other (a name "-c" makes
// `sh %c %u` a shell given the address as its script); the document codes stay.
QStringList wordsBeforeTheDocuments(const std::vector<Word>& parts, const DesktopApplication& application) {
    QStringList texts;
    for (const Word& part : parts) {
        if (!part.quoted && part.text == QLatin1String("%i")) {
            if (!application.iconName.isEmpty()) texts << QStringLiteral("--icon") << application.iconName;
            continue;
        }
        if (part.quoted) {
            texts.append(part.text);
            continue;
        }
        QString text;
        for (qsizetype i = 0; i < part.text.size(); ++i) {
            const QChar c = part.text.at(i);
            const QChar code = i + 1 < part.text.size() ? part.text.at(i + 1) : QChar();
            if (c != QLatin1Char('%') || (code != QLatin1Char('c') && code != QLatin1Char('k'))) {
                text += c;
                if (c == QLatin1Char('%') && code == QLatin1Char('%')) text += part.text.at(++i);  // "%%" stays
                continue;
            }
            text += code == QLatin1Char('c') ? application.name : application.path;
            ++i;
        }
        texts.append(text);
    }
    return texts;
}

// Whether the line hands a document to a program that runs it: as the program itself,
// a shell's or an interpreter's script, a terminal's command, wherever it stands behind
// wrappers (CodeArguments).
bool runsADocument(const std::vector<Word>& parts, const DesktopApplication& application) {
    const QStringList texts = wordsBeforeTheDocuments(parts, application);
    const auto code = commandCode::codeArguments(texts);
    return std::any_of(code.begin(), code.end(), [&](qsizetype index) { return holdsDocument(texts[index]); });
}

}  // namespace

std::optional<QStringList> split(const QString& rawExec) {
    const auto parts = words(rawExec);
    if (!parts) return std::nullopt;
    QStringList result;
    for (const Word& word : *parts) result.append(word.text);
    return result;
}

std::optional<LaunchCommand> expand(const DesktopApplication& application, const QStringList& documents) {
    const auto parts = words(application.exec);
    if (!parts || runsADocument(*parts, application)) return std::nullopt;
    QStringList arguments;
    for (const Word& part : *parts) {
        // A quoted "%F" is text handed to whatever reads it, so it never counts as a code.
        const QString word = part.quoted ? QString() : part.text;
        if (word == QLatin1String("%U")) {
            arguments.append(documents);
        } else if (word == QLatin1String("%F")) {
            for (const QString& document : documents) {
                if (!isFile(document)) return std::nullopt;
                arguments.append(asPath(document));
            }
        } else if (word == QLatin1String("%i")) {
            if (!application.iconName.isEmpty()) arguments << QStringLiteral("--icon") << application.iconName;
        } else {
            const auto expanded = expandInline(part, application, documents);
            if (!expanded) return std::nullopt;
            // An argument made only of codes that gave nothing is removed with them.
            if (expanded->isEmpty() && !part.quoted && !codesIn(part.text).isEmpty()) continue;
            arguments.append(*expanded);
        }
    }
    if (arguments.isEmpty() || arguments.first().isEmpty()) return std::nullopt;
    LaunchCommand command;
    command.program = arguments.takeFirst();
    command.arguments = arguments;
    command.workingDirectory = application.workingDirectory;
    return command;
}

bool takesURLs(const DesktopApplication& application) {
    const auto parts = words(application.exec);
    if (!parts) return false;
    // Wherever the codes stand: a line that puts them where they may not is still a handler
    // the user may choose, and its launch fails with the browser's own failure.
    QString codes;
    for (const Word& part : *parts) codes += codesIn(part.text);
    const bool urls = codes.contains(QLatin1Char('u')) || codes.contains(QLatin1Char('U'));
    const bool files = codes.contains(QLatin1Char('f')) || codes.contains(QLatin1Char('F'));
    return urls && !files;
}

}  // namespace quillon::execCommand
