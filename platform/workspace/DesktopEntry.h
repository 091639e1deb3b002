#pragma once
// The keys of one group of a Desktop Entry style file (".desktop" files,
// mimeapps.list), as the freedesktop Desktop Entry rules read them: comments and
// blank lines skipped, "Key[locale]=value" pairs, values unescaped (\s \n \t \r \\),
// lists separated by ";" with "\;" for a literal semicolon.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>

namespace quillon {

class DesktopEntryGroup {
public:
    // The group named `group` ("Desktop Entry") of the file's text; nothing when absent.
    static std::optional<DesktopEntryGroup> parse(const QByteArray& text, const QString& group);
    // The same from a file; nothing when it cannot be read or lacks the group.
    static std::optional<DesktopEntryGroup> read(const QString& path, const QString& group);

    // The raw value (escapes kept, as Exec needs it), or nothing.
    std::optional<QString> raw(const QString& key) const;
    // The unescaped string value.
    std::optional<QString> string(const QString& key) const;
    // The value for `locale` ("zh_CN", "de_DE@euro") by the locale-matching rules
    // (lang_COUNTRY@MODIFIER, lang_COUNTRY, lang@MODIFIER, lang), else the plain key.
    std::optional<QString> localeString(const QString& key, const QString& locale) const;
    // "true" is true; anything else (or absence) is false.
    bool boolean(const QString& key) const;
    // The ";"-separated list, empty elements dropped.
    QStringList list(const QString& key) const;
    // Every key of the group, in no particular order (for mimeapps.list sections).
    QStringList keys() const;

private:
    std::map<QString, QString> values_;
};

// Unescapes a Desktop Entry string value (\s \n \t \r \\); other escapes are kept as written.
QString unescapeDesktopString(const QString& raw);

}  // namespace quillon
