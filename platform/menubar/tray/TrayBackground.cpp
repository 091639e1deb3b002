/*
 * Works out whether the tray's panel is light, dark or unknown from readings of the desktop, and
 * parses two kinds of settings text, an xfconf channel file and a GTK settings.ini. The look is
 * chosen by testing the desktop's name in a fixed order where the first match decides, so the
 * order of the tests matters. Everything here works on its arguments alone: nothing reads files or
 * the environment, and the parsers answer malformed or incomplete text with none or with defaults.
 */
#include "platform/menubar/tray/TrayBackground.h"

#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamReader>
#include <algorithm>

namespace quillon {

namespace {

bool desktopIs(const QString& currentDesktop, const QString& name) {
    // Whole entries are compared: "ubuntu:GNOME" matches GNOME, while "GNOME-Classic" alone does
    // not.
    const QStringList names = currentDesktop.split(u':', Qt::SkipEmptyParts);
    return std::any_of(names.begin(), names.end(),
                       [&](const QString& entry) { return entry.compare(name, Qt::CaseInsensitive) == 0; });
}

bool isTrue(const QString& value) {
    const QString v = value.trimmed().toLower();
    return v == QStringLiteral("true") || v == QStringLiteral("1") || v == QStringLiteral("yes");
}

}  // namespace

bool panelFollowsXfconf(const QString& currentDesktop) {
    return desktopIs(currentDesktop, QStringLiteral("XFCE"));
}

bool gtkThemeNameIsDark(const QString& name) {
    // Words are what lies between anything that is not a letter or a digit.
    static const QRegularExpression separators(QStringLiteral("[^\\p{L}\\p{N}]+"));
    // Only a whole word counts, so "Arc-Dark-solid" is dark and "Darkula-Blue" is not.
    const QStringList words = name.split(separators, Qt::SkipEmptyParts);
    return std::any_of(words.begin(), words.end(),
                       [](const QString& word) { return word.compare(QStringLiteral("dark"), Qt::CaseInsensitive) == 0; });
}

TrayLook trayBackgroundLook(const TrayBackgroundReadings& r) {
    const auto lookOf = [](bool dark) { return dark ? TrayLook::dark : TrayLook::light; };
    const bool gtkDark = r.gtkPrefersDark || gtkThemeNameIsDark(r.gtkThemeName);
    // A dark mode that is unset or off does not mean light: the GTK theme can still make the panel
    // dark.
    if (panelFollowsXfconf(r.currentDesktop)) return lookOf(r.xfcePanelDarkMode.value_or(false) || gtkDark);
    const QString& desktop = r.currentDesktop;
    // Panels drawn by GTK with the desktop's theme.
    for (const char* name : {"GNOME-Flashback", "GNOME-Classic", "MATE"}) {
        if (desktopIs(desktop, QString::fromLatin1(name))) return lookOf(gtkDark);
    }
    // Must follow the loop above: "GNOME-Classic:GNOME" also has a GNOME entry and would come out
    // dark whatever its theme.
    if (desktopIs(desktop, QStringLiteral("GNOME"))) return TrayLook::dark;
    if (desktopIs(desktop, QStringLiteral("KDE")) || desktopIs(desktop, QStringLiteral("LXQt"))) {
        if (r.portal == PortalColorScheme::dark) return TrayLook::dark;
        if (r.portal == PortalColorScheme::light) return TrayLook::light;
        // Reached when the portal gave no answer or one that is neither dark nor light.
        return lookOf(r.paletteDark);
    }
    return TrayLook::unknown;
}

std::optional<QString> xfconfChannelValue(const QByteArray& xml, const QString& path) {
    const QStringList wanted = path.split(u'/', Qt::SkipEmptyParts);
    if (wanted.isEmpty()) return std::nullopt;
    QXmlStreamReader reader(xml);
    QStringList at;  // names of the open <property> elements
    int depth = 0;   // open elements that are not properties inside the channel are skipped
    // Broken XML ends the loop too, because the reader is at its end after an error; a value found
    // before the error still counts.
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (reader.name() != QStringLiteral("property")) {
                if (reader.name() != QStringLiteral("channel")) ++depth;
                continue;
            }
            // Pushed even inside skipped elements, so that each closing property tag removes its
            // own name.
            at.append(reader.attributes().value(QStringLiteral("name")).toString());
            // The full path must match: "/panels/dark-mode" needs dark-mode directly within a
            // top-level panels. A match without a value attribute gives an empty string, not none.
            if (depth == 0 && at == wanted) return reader.attributes().value(QStringLiteral("value")).toString();
        } else if (token == QXmlStreamReader::EndElement) {
            if (reader.name() == QStringLiteral("property")) {
                if (!at.isEmpty()) at.removeLast();
            } else if (reader.name() != QStringLiteral("channel") && depth > 0) {
                --depth;
            }
        }
    }
    return std::nullopt;
}

GtkSettingsIni parseGtkSettingsIni(const QString& text) {
    GtkSettingsIni settings;
    bool inSettings = false;
    for (const QString& raw : text.split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u'#') || line.startsWith(u';')) continue;
        if (line.startsWith(u'[')) {
            // Any other section header switches reading off until [Settings] comes again.
            inSettings = line == QStringLiteral("[Settings]");
            continue;
        }
        const int equals = line.indexOf(u'=');
        if (!inSettings || equals < 0) continue;
        const QString key = line.left(equals).trimmed();
        QString value = line.mid(equals + 1).trimmed();
        // The size check keeps a lone quote mark from counting as both the opening and the closing
        // one.
        if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"')) value = value.mid(1, value.size() - 2);
        // A key given twice takes its last value.
        if (key == QStringLiteral("gtk-theme-name")) settings.themeName = value;
        if (key == QStringLiteral("gtk-application-prefer-dark-theme")) settings.prefersDark = isTrue(value);
    }
    return settings;
}

}  // namespace quillon
