#pragma once
// The light or dark look of the tray the icons sit on. A tray icon is drawn on the
// desktop panel's background, never on the app's, so its ink follows the desktop's
// own preference, whatever the app's Appearance setting says. Where the panel is a
// program that draws with its own style (waybar, swaybar and the like), nothing the
// desktop says tells its look: it is unknown, and the icons must read on any bar.
#include <QObject>
#include <QString>
#include <optional>

#include "platform/appearance/PortalColorScheme.h"

namespace quillon {

enum class TrayLook { light, dark, unknown };

class TrayBackground : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    virtual TrayLook look() const = 0;
    bool isDark() const { return look() == TrayLook::dark; }

signals:
    void changed();
};

// What the desktop says about its panel's look.
struct TrayBackgroundReadings {
    QString currentDesktop;                   // XDG_CURRENT_DESKTOP, e.g. "XFCE" or "ubuntu:GNOME"
    std::optional<PortalColorScheme> portal;  // the settings portal's color-scheme
    bool paletteDark = false;                 // the palette the desktop's theme gives Qt
    std::optional<bool> xfcePanelDarkMode;    // xfce4-panel's /panels/dark-mode
    QString gtkThemeName;                     // the GTK theme (xsettings, settings.ini or GTK_THEME)
    bool gtkPrefersDark = false;              // gtk-application-prefer-dark-theme

    bool operator==(const TrayBackgroundReadings&) const = default;
};

// The look of the panel the tray sits in:
// - xfce4-panel: dark in its dark mode, else as dark as the GTK theme it draws with;
// - GNOME Shell: its top bar is dark in the light style too;
// - GNOME Flashback's gnome-panel, GNOME Classic's and MATE's panels: the GTK theme;
// - Plasma, LXQt (Qt panels): the portal's dark or light, else the palette they give Qt;
// - elsewhere (sway, wlroots desktops, none named): unknown, since the bar there is a
//   program with its own style sheet, whatever the desktop's theme says.
TrayLook trayBackgroundLook(const TrayBackgroundReadings& readings);
// Whether the desktop's panel is xfce4-panel, which takes its look from xfconf.
bool panelFollowsXfconf(const QString& currentDesktop);
// A GTK theme drawn dark: "dark" as a word of its name, in any case ("Arc-Dark-solid",
// "Materia-dark-compact", "Yaru_dark"), or a "name:dark" variant (GTK_THEME).
bool gtkThemeNameIsDark(const QString& name);

// The value of the property at `path` ("/panels/dark-mode") of an xfconf channel file.
std::optional<QString> xfconfChannelValue(const QByteArray& xml, const QString& path);
// The [Settings] of a GTK settings.ini: gtk-theme-name and gtk-application-prefer-dark-theme.
struct GtkSettingsIni {
    QString themeName;
    bool prefersDark = false;
};
GtkSettingsIni parseGtkSettingsIni(const QString& text);

}  // namespace quillon
