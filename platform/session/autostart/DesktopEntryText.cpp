/*
 * Turns program arguments into an `Exec` value and reads entry text back into a key map. Writing
 * has two layers: quoteArgument protects each argument on its own, then escapeValue escapes the
 * joined line, so a backslash added by quoting is itself doubled. Parsing is a single pass that
 * gives up at the first malformed line and undoes neither layer.
 */
#include "platform/session/autostart/DesktopEntryText.h"

#include <QRegularExpression>
#include <QSet>

namespace quillon::desktopEntry {

namespace {

// Characters that make an argument need quotes.
const QString kReserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");

}  // namespace

// An empty argument is quoted too, since bare it would vanish between the joining spaces. `50%`
// becomes `50%%` without quotes, while `a $b` becomes `"a \$b"`.
QString quoteArgument(const QString& argument) {
    QString text = argument;
    text.replace(QLatin1Char('%'), QStringLiteral("%%"));
    bool reserved = text.isEmpty();
    for (const QChar c : text) {
        if (kReserved.contains(c)) {
            reserved = true;
            break;
        }
    }
    if (!reserved) return text;
    QString quoted;
    quoted.reserve(text.size() + 2);
    quoted.append(QLatin1Char('"'));
    for (const QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\')) {
            quoted.append(QLatin1Char('\\'));
        }
        quoted.append(c);
    }
    quoted.append(QLatin1Char('"'));
    return quoted;
}

QString escapeValue(const QString& value) {
    QString escaped;
    escaped.reserve(value.size());
    for (const QChar c : value) {
        if (c == QLatin1Char('\\')) escaped.append(QStringLiteral("\\\\"));
        else if (c == QLatin1Char('\n')) escaped.append(QStringLiteral("\\n"));
        else if (c == QLatin1Char('\t')) escaped.append(QStringLiteral("\\t"));
        else if (c == QLatin1Char('\r')) escaped.append(QStringLiteral("\\r"));
        else escaped.append(c);
    }
    return escaped;
}

// The order matters, because a reader undoes the string escapes first and the quoting second. The
// argument `a$b` is quoted to `"a\$b"` and then escaped to `"a\\$b"`.
QString execLine(const QStringList& programAndArguments) {
    QStringList quoted;
    for (const QString& argument : programAndArguments) quoted.append(quoteArgument(argument));
    return escapeValue(quoted.join(QLatin1Char(' ')));
}

std::optional<QMap<QString, QString>> parseMainGroup(const QString& text) {
    static const QRegularExpression header(QStringLiteral("^\\[([^\\[\\]\\x00-\\x1f]+)\\]$"));
    static const QRegularExpression entry(QStringLiteral("^([A-Za-z0-9-]+(\\[[^\\]]+\\])?)\\s*=\\s*(.*)$"));
    QMap<QString, QString> main;
    QSet<QString> seen;
    QString group;
    bool sawGroup = false;
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#'))) continue;
        if (const QRegularExpressionMatch match = header.match(trimmed); match.hasMatch()) {
            group = match.captured(1);
            // Later groups may have any name; their lines must still be well formed, though their
            // values are dropped.
            if (!sawGroup && group != QStringLiteral("Desktop Entry")) return std::nullopt;
            sawGroup = true;
            seen.clear();
            continue;
        }
        // Matches the untrimmed line, so blanks before a key make the whole text fail, while a
        // header tolerates them.
        const QRegularExpressionMatch match = entry.match(line);
        if (!sawGroup || !match.hasMatch()) return std::nullopt;
        const QString key = match.captured(1);
        if (seen.contains(key)) return std::nullopt;
        seen.insert(key);
        if (group == QStringLiteral("Desktop Entry")) main.insert(key, match.captured(3).trimmed());
    }
    // Text of nothing but blank lines and comments ends up here.
    if (!sawGroup) return std::nullopt;
    return main;
}

}  // namespace quillon::desktopEntry
