#pragma once
// The small part of the Desktop Entry format the autostart entry needs: quoting one
// argument of an `Exec` line, escaping a string value, and reading the keys of the
// "[Desktop Entry]" group from a file's text (nullopt when the text is not a
// well-formed entry).
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

namespace quillon::desktopEntry {

// One argument as the `Exec` key wants it before string escaping: left bare when it
// holds no reserved character, else in double quotes with `"`, `` ` ``, `$` and `\`
// escaped by a backslash. A `%` is doubled (it starts a field code).
QString quoteArgument(const QString& argument);
// A string value with `\`, newline, tab and carriage return escaped.
QString escapeValue(const QString& value);
// The `Exec` value of a program and its arguments.
QString execLine(const QStringList& programAndArguments);

// The "[Desktop Entry]" group's keys and raw values; nullopt when a line is neither
// blank, a comment, a group header nor `key=value`, a key repeats within a group,
// or the first group is not "[Desktop Entry]".
std::optional<QMap<QString, QString>> parseMainGroup(const QString& text);

}  // namespace quillon::desktopEntry
