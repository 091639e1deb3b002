#include "platform/workspace/ExecCommand.h"

#include <QUrl>

#include "platform/workspace/DesktopEntry.h"

namespace quillon::execCommand {

namespace {

// "%f" and "%F" want local paths: a file URL becomes its path; anything else is passed as given.
QString asPath(const QString& document) {
    const QUrl url(document);
    return url.isLocalFile() ? url.toLocalFile() : document;
}

// Expands the codes inside one argument that also holds other text; the result stays one argument.
QString expandInline(const QString& argument, const DesktopApplication& application, const QStringList& documents) {
    QString result;
    for (qsizetype i = 0; i < argument.size(); ++i) {
        const QChar c = argument.at(i);
        if (c != QLatin1Char('%') || i + 1 >= argument.size()) {
            result += c;
            continue;
        }
        const QChar code = argument.at(++i);
        switch (code.unicode()) {
        case '%': result += QLatin1Char('%'); break;
        case 'u':
        case 'U':
            if (!documents.isEmpty()) result += documents.first();
            break;
        case 'f':
        case 'F':
            if (!documents.isEmpty()) result += asPath(documents.first());
            break;
        case 'c': result += application.name; break;
        case 'k': result += application.path; break;
        default: break;  // %i and the deprecated codes have no inline form
        }
    }
    return result;
}

}  // namespace

std::optional<QStringList> split(const QString& rawExec) {
    const QString exec = unescapeDesktopString(rawExec);
    QStringList arguments;
    QString current;
    bool inArgument = false;
    bool quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        if (quoted) {
            if (c == QLatin1Char('\\') && i + 1 < exec.size()) {
                const QChar next = exec.at(i + 1);
                if (next == QLatin1Char('"') || next == QLatin1Char('`') || next == QLatin1Char('$') || next == QLatin1Char('\\')) {
                    current += next;
                    ++i;
                    continue;
                }
            }
            if (c == QLatin1Char('"')) {
                quoted = false;
                continue;
            }
            current += c;
            continue;
        }
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n')) {
            if (inArgument) arguments.append(current);
            current.clear();
            inArgument = false;
            continue;
        }
        inArgument = true;
        if (c == QLatin1Char('"')) {
            quoted = true;
            continue;
        }
        current += c;
    }
    if (quoted) return std::nullopt;
    if (inArgument) arguments.append(current);
    return arguments;
}

std::optional<LaunchCommand> expand(const DesktopApplication& application, const QStringList& documents) {
    const auto words = split(application.exec);
    if (!words) return std::nullopt;
    QStringList arguments;
    for (const QString& word : *words) {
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
            arguments.append(expandInline(word, application, documents));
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
