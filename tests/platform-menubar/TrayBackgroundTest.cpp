// Which look the desktop's panel has, from what the desktop says.
#include <gtest/gtest.h>

#include "platform/menubar/tray/TrayBackground.h"
#include "tests/support/QStringPrinter.h"

namespace quillon {
namespace {

TEST(TrayBackground, ThePanelsLookComesFromTheDesktopsOwnSettings) {
    struct Case {
        const char* what;
        TrayBackgroundReadings readings;
        bool dark;
    };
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
    const auto other = [](QString desktop, std::optional<PortalColorScheme> portal, QString theme = {},
                          bool palette = false) {
        TrayBackgroundReadings r;
        r.currentDesktop = std::move(desktop);
        r.portal = portal;
        r.gtkThemeName = std::move(theme);
        r.paletteDark = palette;
        return r;
    };
    const std::vector<Case> cases{
        {"xfce default (dark mode unset, Adwaita)", xfce(std::nullopt, QStringLiteral("Adwaita")), false},
        {"xfce dark mode", xfce(true, QStringLiteral("Adwaita")), true},
        {"xfce dark mode off", xfce(false), false},
        {"xfce with a dark theme", xfce(false, QStringLiteral("Greybird-dark")), true},
        {"xfce with settings.ini preferring dark", xfce(false, QString(), true), true},
        {"xfce ignores the portal (its panel does)", xfce(false, QStringLiteral("Adwaita"), false, PortalColorScheme::dark),
         false},
        {"plasma, portal dark", other(QStringLiteral("KDE"), PortalColorScheme::dark), true},
        {"plasma, portal light over a dark palette", other(QStringLiteral("KDE"), PortalColorScheme::light, {}, true),
         false},
        {"no portal answer, GTK_THEME variant", other(QStringLiteral("sway"), std::nullopt, QStringLiteral("Adwaita:dark")),
         true},
        {"portal without preference, light theme", other(QStringLiteral("sway"), PortalColorScheme::noPreference,
                                                         QStringLiteral("Adwaita")),
         false},
        {"nothing said but a dark palette", other(QString(), std::nullopt, {}, true), true},
        {"GNOME Shell's top bar is dark in the light style", other(QStringLiteral("ubuntu:GNOME"), PortalColorScheme::light),
         true},
        {"GNOME Classic's panel follows the theme",
         other(QStringLiteral("GNOME-Classic:GNOME"), PortalColorScheme::light), false},
    };
    for (const Case& c : cases) EXPECT_EQ(trayBackgroundIsDark(c.readings), c.dark) << c.what;
}

TEST(TrayBackground, ReadsXfconfChannelFilesAndGtkSettings) {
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
    EXPECT_EQ(xfconfChannelValue(panel, QStringLiteral("/dark-mode")), std::nullopt);
    EXPECT_EQ(xfconfChannelValue(panel, QStringLiteral("/panels/panel-2/size")), std::nullopt);
    EXPECT_EQ(xfconfChannelValue("<channel><property name=\"panels\"", QStringLiteral("/panels")), std::nullopt);

    const GtkSettingsIni ini = parseGtkSettingsIni(QStringLiteral(
        "# mine\n[Other]\ngtk-theme-name=Wrong\n[Settings]\ngtk-theme-name = \"Arc-Dark\"\n"
        "gtk-application-prefer-dark-theme=1\n"));
    EXPECT_EQ(ini.themeName, QStringLiteral("Arc-Dark"));
    EXPECT_TRUE(ini.prefersDark);
    EXPECT_TRUE(gtkThemeNameIsDark(ini.themeName));
    EXPECT_FALSE(parseGtkSettingsIni(QStringLiteral("[Settings]\ngtk-application-prefer-dark-theme=false\n")).prefersDark);
    EXPECT_FALSE(gtkThemeNameIsDark(QStringLiteral("Darkroom")));
}

}  // namespace
}  // namespace quillon
