/*
 * Reads one named group of a desktop-entry text into a key/value map and decodes values only when
 * they are asked for. parse() stores each value trimmed but still escaped, and raw() returns it in
 * that form. The other getters build on raw(): string() unescapes the whole value, list() splits
 * before it unescapes, and localeString() tries localized keys through string(). Decoding any
 * earlier would lose the difference between an escaped ";" and a separator.
 */
#include "platform/workspace/DesktopEntry.h"

#include "platform/foundation/Files.h"

namespace quillon {

namespace {

// Splits a raw list value at unescaped ";" and unescapes each element.
QStringList splitList(const QString& raw) {
    QStringList items;
    QString current;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw.at(i);
        if (c == QLatin1Char('\\') && i + 1 < raw.size() && raw.at(i + 1) == QLatin1Char(';')) {
            current += QLatin1Char(';');
            ++i;
        } else if (c == QLatin1Char('\\') && i + 1 < raw.size()) {
            // Other escapes are copied as a pair for unescapeDesktopString() to decode later.
            // Taking both characters at once also keeps the second backslash of "\\" from escaping
            // a following ";": the raw value a\\;b gives "a\" and "b".
            current += c;
            current += raw.at(++i);
        } else if (c == QLatin1Char(';')) {
            items.append(unescapeDesktopString(current));
            current.clear();
        } else {
            current += c;
        }
    }
    // The last element needs no closing ";". When there is one, as in "a;b;", this appends an
    // empty string, which the next line removes along with other empty elements.
    items.append(unescapeDesktopString(current));
    items.removeAll(QString());
    return items;
}

}  // namespace

QString unescapeDesktopString(const QString& raw) {
    QString result;
    result.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw.at(i);
        // A lone backslash at the very end has nothing to escape and is kept.
        if (c != QLatin1Char('\\') || i + 1 >= raw.size()) {
            result += c;
            continue;
        }
        const QChar next = raw.at(++i);
        switch (next.unicode()) {
        case 's': result += QLatin1Char(' '); break;
        case 'n': result += QLatin1Char('\n'); break;
        case 't': result += QLatin1Char('\t'); break;
        case 'r': result += QLatin1Char('\r'); break;
        case '\\': result += QLatin1Char('\\'); break;
        // An unknown escape keeps its backslash, so no character of the value is lost.
        default:
            result += c;
            result += next;
        }
    }
    return result;
}

std::optional<DesktopEntryGroup> DesktopEntryGroup::parse(const QByteArray& text, const QString& group) {
    DesktopEntryGroup result;
    bool found = false;
    bool inGroup = false;
    for (const QByteArray& rawLine : text.split('\n')) {
        // Trimming also removes the "\r" of files with CRLF line endings.
        const QString line = QString::fromUtf8(rawLine).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            const QString name = line.mid(1, line.size() - 2);
            // A group may appear only once; a second copy of ours is ignored.
            inGroup = name == group && !found;
            if (inGroup) found = true;
            continue;
        }
        if (!inGroup) continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Skips lines without "=" and lines with nothing before it.
        if (equals <= 0) continue;
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        // The first definition of a key wins.
        result.values_.emplace(key, value);
    }
    // A group that is present but empty still gives a result, just one without keys.
    if (!found) return std::nullopt;
    return result;
}

std::optional<DesktopEntryGroup> DesktopEntryGroup::read(const QString& path, const QString& group) {
    const auto bytes = files::readAll(path);
    if (!bytes) return std::nullopt;
    return parse(*bytes, group);
}

std::optional<QString> DesktopEntryGroup::raw(const QString& key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

std::optional<QString> DesktopEntryGroup::string(const QString& key) const {
    if (auto value = raw(key)) return unescapeDesktopString(*value);
    return std::nullopt;
}

std::optional<QString> DesktopEntryGroup::localeString(const QString& key, const QString& locale) const {
    // "lang_COUNTRY.ENCODING@MODIFIER": the encoding never takes part in matching.
    QString name = locale;
    // The modifier is cut off first because it follows the encoding; cutting at the dot first
    // would drop it too.
    QString modifier;
    if (const qsizetype at = name.indexOf(QLatin1Char('@')); at >= 0) {
        modifier = name.mid(at + 1);
        name = name.left(at);
    }
    if (const qsizetype dot = name.indexOf(QLatin1Char('.')); dot >= 0) name = name.left(dot);
    QString language = name;
    QString country;
    if (const qsizetype underscore = name.indexOf(QLatin1Char('_')); underscore >= 0) {
        language = name.left(underscore);
        country = name.mid(underscore + 1);
    }
    // Most specific first: "sr_RS.UTF-8@latin" tries sr_RS@latin, sr_RS, sr@latin and sr, then the
    // plain key. The first key present wins, even if its value is empty.
    QStringList candidates;
    if (!country.isEmpty() && !modifier.isEmpty()) candidates << language + QLatin1Char('_') + country + QLatin1Char('@') + modifier;
    if (!country.isEmpty()) candidates << language + QLatin1Char('_') + country;
    if (!modifier.isEmpty()) candidates << language + QLatin1Char('@') + modifier;
    if (!language.isEmpty()) candidates << language;
    for (const QString& candidate : candidates) {
        if (auto value = string(key + QLatin1Char('[') + candidate + QLatin1Char(']'))) return value;
    }
    return string(key);
}

// Only the exact lowercase "true" counts; a missing key, "True" or "1" is false.
bool DesktopEntryGroup::boolean(const QString& key) const { return raw(key) == QStringLiteral("true"); }

QStringList DesktopEntryGroup::list(const QString& key) const {
    const auto value = raw(key);
    return value ? splitList(*value) : QStringList();
}

QStringList DesktopEntryGroup::keys() const {
    QStringList result;
    // Localized keys are listed under their full spelling, such as "Name[de]".
    for (const auto& [key, value] : values_) result.append(key);
    return result;
}

}  // namespace quillon
