// Which look the desktop's panel has, from what the desktop says.
#include <gtest/gtest.h>

#include "platform/menubar/tray/TrayBackground.h"
#include "tests/support/QStringPrinter.h"

namespace quillon {
namespace {

// Each row is a set of readings and the look expected from it, so a rule for one desktop can't
// change unnoticed while another's is edited.
TEST(TrayBackground, ThePanelsLookComesFromTheDesktopsOwnSettings) {
    struct Case {
        const char* what;
        TrayBackgroundReadings readings;
        TrayLook look;
    };
    // An unset dark mode (nullopt) is kept apart from one switched off (false), and both must end
    // in light when nothing else says dark.
    const auto xfce = [](std::optional<bool> darkMode, QString theme = {}, bool prefersDark = false,
                         std::optional<PortalColorScheme> portal = std::nullopt) {
        TrayBackgroundReadings r;
        r.currentDesktop = QStringLiteral("XFCE");
        r.xfcePanelDarkMode = darkMode;
        r.gtkThemeName = std::move(theme);
        r.gtkPrefersDark = prefersDark;
        r.portal = portal;
        return r;
    };
    // The Xfce switch and GTK's dark preference stay at their defaults here, so these rows turn
    // only on the desktop name, portal, theme name and palette.
    const auto other = [](QString desktop, std::optional<PortalColorScheme> portal, QString theme = {},
                          bool palette = false) {
        TrayBackgroundReadings r;
        r.currentDesktop = std::move(desktop);
        r.portal = portal;
        r.gtkThemeName = std::move(theme);
        r.paletteDark = palette;
        return r;
    };
    const TrayLook light = TrayLook::light, dark = TrayLook::dark, unknown = TrayLook::unknown;
    // The rows pin which source wins. On XFCE any one dark sign is enough: Greybird-dark gives
    // dark even with dark mode off, while a dark portal answer counts for nothing. On KDE the
    // portal beats the palette, which decides only when the portal is silent. sway stays unknown
    // even with Adwaita:dark, and so does an unnamed desktop with a dark palette. The desktop name
    // is a colon-separated list: GNOME-Classic:GNOME and GNOME-Flashback:GNOME also contain GNOME,
    // so they must be told apart before plain GNOME's dark answer applies.
    const std::vector<Case> cases{
        {"xfce default (dark mode unset, Adwaita)", xfce(std::nullopt, QStringLiteral("Adwaita")), light},
        {"xfce dark mode", xfce(true, QStringLiteral("Adwaita")), dark},
        {"xfce dark mode off", xfce(false), light},
        {"xfce with a dark theme", xfce(false, QStringLiteral("Greybird-dark")), dark},
        {"xfce with a dark theme named in the middle", xfce(false, QStringLiteral("Arc-Dark-solid")), dark},
        {"xfce with settings.ini preferring dark", xfce(false, QString(), true), dark},
        {"xfce ignores the portal (its panel does)", xfce(false, QStringLiteral("Adwaita"), false, PortalColorScheme::dark),
         light},
        {"plasma, portal dark", other(QStringLiteral("KDE"), PortalColorScheme::dark), dark},
        {"plasma, portal light over a dark palette", other(QStringLiteral("KDE"), PortalColorScheme::light, {}, true),
         light},
        {"plasma without a portal: its palette", other(QStringLiteral("KDE"), std::nullopt, {}, true), dark},
        {"sway: the bar has a style of its own", other(QStringLiteral("sway"), std::nullopt, QStringLiteral("Adwaita:dark")),
         unknown},
        {"sway with a light portal answer", other(QStringLiteral("sway"), PortalColorScheme::light,
                                                  QStringLiteral("Adwaita")),
         unknown},
        {"nothing said but a dark palette", other(QString(), std::nullopt, {}, true), unknown},
        {"GNOME Shell's top bar is dark in the light style", other(QStringLiteral("ubuntu:GNOME"), PortalColorScheme::light),
         dark},
        {"GNOME Classic's panel follows the theme",
         other(QStringLiteral("GNOME-Classic:GNOME"), PortalColorScheme::light), light},
        {"GNOME Flashback's gnome-panel follows the light theme",
         other(QStringLiteral("GNOME-Flashback:GNOME"), PortalColorScheme::light, QStringLiteral("Adwaita")), light},
        {"GNOME Flashback's gnome-panel follows a dark theme",
         other(QStringLiteral("GNOME-Flashback:GNOME"), std::nullopt, QStringLiteral("Materia-dark-compact")), dark},
    };
    for (const Case& c : cases) EXPECT_EQ(trayBackgroundLook(c.readings), c.look) << c.what;
}

// The word must stand whole between separators, in either case: Arc-Dark-solid, Adwaita:dark and
// Yaru_dark count, but Darkroom and Arc-Darker don't, which a plain substring search would get
// wrong. An empty name is not dark.
TEST(TrayBackground, DarkThemesAreKnownByTheWordDarkAnywhereInTheirName) {
    const std::vector<std::pair<const char*, bool>> names{
        {"Adwaita-dark", true},  {"Arc-Dark-solid", true}, {"Materia-dark-compact", true}, {"Mint-Y-Dark-Aqua", true},
        {"Adwaita:dark", true},  {"Yaru_dark", true},      {"Adwaita", false},             {"Darkroom", false},
        {"Arc-Darker", false},   {"", false},
    };
    for (const auto& [name, dark] : names) EXPECT_EQ(gtkThemeNameIsDark(QString::fromUtf8(name)), dark) << name;
}

TEST(TrayBackground, ReadsXfconfChannelFilesAndGtkSettings) {
    // dark-mode appears twice with opposite values, under panels and under plugins, so a lookup by
    // the last name alone could return the wrong one.
    const QByteArray panel = R"(<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-panel" version="1.0">
  <property name="configver" type="int" value="2"/>
  <property name="panels" type="array">
    <value type="int" value="1"/>
    <property name="dark-mode" type="bool" value="true"/>
    <property name="panel-1" type="empty">
      <property name="size" type="uint" value="28"/>
    </property>
  </property>
  <property name="plugins" type="empty">
    <property name="dark-mode" type="bool" value="false"/>
  </property>
</channel>)";
    EXPECT_EQ(xfconfChannelValue(panel, QStringLiteral("/panels/dark-mode")), QStringLiteral("true"));
    EXPECT_EQ(xfconfChannelValue(panel, QStringLiteral("/panels/panel-1/size")), QStringLiteral("28"));
    // Paths start at the channel's root, where no dark-mode exists; the nested ones must not be
    // found from there.
    EXPECT_EQ(xfconfChannelValue(panel, QStringLiteral("/dark-mode")), std::nullopt);
    EXPECT_EQ(xfconfChannelValue(panel, QStringLiteral("/panels/panel-2/size")), std::nullopt);
    // A file cut off in the middle of a tag yields no value instead of a partial one, even though
    // the name asked for has already been read.
    EXPECT_EQ(xfconfChannelValue("<channel><property name=\"panels\"", QStringLiteral("/panels")), std::nullopt);

    // The wrong name comes first, in another section, so only keys under [Settings] may count.
    // Spaces around the equals sign and the quotes are dropped, giving Arc-Dark, and 1 reads as
    // true.
    const GtkSettingsIni ini = parseGtkSettingsIni(QStringLiteral(
        "# mine\n[Other]\ngtk-theme-name=Wrong\n[Settings]\ngtk-theme-name = \"Arc-Dark\"\n"
        "gtk-application-prefer-dark-theme=1\n"));
    EXPECT_EQ(ini.themeName, QStringLiteral("Arc-Dark"));
    EXPECT_TRUE(ini.prefersDark);
    EXPECT_TRUE(gtkThemeNameIsDark(ini.themeName));
    // The key being present is not enough: its value false must leave the preference off.
    EXPECT_FALSE(parseGtkSettingsIni(QStringLiteral("[Settings]\ngtk-application-prefer-dark-theme=false\n")).prefersDark);
    EXPECT_FALSE(gtkThemeNameIsDark(QStringLiteral("Darkroom")));
}

}  // namespace
}  // namespace quillon
