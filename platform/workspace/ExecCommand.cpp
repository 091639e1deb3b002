#include "platform/workspace/ExecCommand.h"

#include <QUrl>
#include <vector>

#include "platform/workspace/DesktopEntry.h"

namespace quillon::execCommand {

namespace {

// "%f" and "%F" want local paths: a file URL becomes its path; anything else is passed as given.
QString asPath(const QString& document) {
    const QUrl url(document);
    return url.isLocalFile() ? url.toLocalFile() : document;
}

// One argument of an Exec line and whether any part of it was written between quotes.
struct Word {
    QString text;
    bool quoted = false;
};

std::optional<std::vector<Word>> words(const QString& rawExec) {
    const QString exec = unescapeDesktopString(rawExec);
    std::vector<Word> result;
    Word current;
    bool inArgument = false;
    bool quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        if (quoted) {
            if (c == QLatin1Char('\\') && i + 1 < exec.size()) {
                const QChar next = exec.at(i + 1);
                if (next == QLatin1Char('"') || next == QLatin1Char('`') || next == QLatin1Char('$') || next == QLatin1Char('\\')) {
                    current.text += next;
                    ++i;
                    continue;
                }
            }
            if (c == QLatin1Char('"')) {
                quoted = false;
                continue;
            }
            current.text += c;
            continue;
        }
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n')) {
            if (inArgument) result.push_back(current);
            current = Word();
            inArgument = false;
            continue;
        }
        inArgument = true;
        if (c == QLatin1Char('"')) {
            quoted = true;
            current.quoted = true;
            continue;
        }
        current.text += c;
    }
    if (quoted) return std::nullopt;
    if (inArgument) result.push_back(current);
    return result;
}

// Expands the codes inside an argument that also holds other text; the result stays one
// argument. Only the entry's own name (%c) and path (%k) may stand there, and only outside
// quotes: a document inside a longer argument, or any code inside quotes, could reach a
// shell (`sh -c "echo %u"`), so the whole line is refused (nothing).
std::optional<QString> expandInline(const Word& word, const DesktopApplication& application) {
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
        case 'c': result += application.name; break;
        case 'k': result += application.path; break;
        case 'd': case 'D': case 'n': case 'N': case 'v': case 'm': break;  // deprecated: dropped
        default: return std::nullopt;  // %f %F %u %U %i and unknown codes stand alone or not at all
        }
    }
    return result;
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
    if (!parts) return std::nullopt;
    QStringList arguments;
    for (const Word& part : *parts) {
        // A code standing as its own argument; a quoted "%u" is text handed to whatever
        // reads it (a shell, say), so it never counts as one.
        const QString word = part.quoted ? QString() : part.text;
        if (word == QLatin1String("%u")) {
            if (!documents.isEmpty()) arguments.append(documents.first());
        } else if (word == QLatin1String("%f")) {
            if (!documents.isEmpty()) arguments.append(asPath(documents.first()));
        } else if (word == QLatin1String("%U")) {
            arguments.append(documents);
        } else if (word == QLatin1String("%F")) {
            for (const QString& document : documents) arguments.append(asPath(document));
        } else if (word == QLatin1String("%i")) {
            if (!application.iconName.isEmpty()) arguments << QStringLiteral("--icon") << application.iconName;
        } else if (word.size() == 2 && word.front() == QLatin1Char('%') && QStringLiteral("dDnNvm").contains(word.back())) {
            continue;  // deprecated codes
        } else {
            const auto expanded = expandInline(part, application);
            if (!expanded) return std::nullopt;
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

}  // namespace quillon::execCommand
