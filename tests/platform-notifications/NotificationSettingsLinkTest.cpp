/*
 * Checks the mapping from a desktop's name to the program and arguments that open its notification
 * settings. Each name goes through notificationSettingsCommand and the optional result is compared
 * whole, program and argument list together, so a missing or extra argument fails as surely as a
 * wrong program.
 */
#include "platform/notifications/NotificationSettingsLink.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

TEST(NotificationSettingsLinkTest, DesktopsWithTheirOwnNotificationSettingsProgram) {
    const struct {
        const char* desktop;
        DesktopSettingsCommand command;
    } cases[] = {
        {"XFCE", {QStringLiteral("xfce4-notifyd-config"), {}}},
        {"MATE", {QStringLiteral("mate-notification-properties"), {}}},
        {"X-Cinnamon", {QStringLiteral("cinnamon-settings"), {QStringLiteral("notifications")}}},
        {"LXQt", {QStringLiteral("lxqt-config-notificationd"), {}}},
    };
    for (const auto& c : cases) EXPECT_EQ(notificationSettingsCommand(QString::fromLatin1(c.desktop)), c.command) << c.desktop;
}

// A name is matched whole within a colon-separated list: ubuntu:GNOME gives the GNOME command,
// while GNOME-Flashback-ish, which merely starts with GNOME, gives nullopt. An unknown desktop and
// an empty name give nullopt too, not a default program.
TEST(NotificationSettingsLinkTest, GnomeAndKdeHaveANotificationsPageOthersHaveNone) {
    const DesktopSettingsCommand gnome{QStringLiteral("gnome-control-center"), {QStringLiteral("notifications")}};
    const DesktopSettingsCommand kde{QStringLiteral("systemsettings"), {QStringLiteral("kcm_notifications")}};
    EXPECT_EQ(notificationSettingsCommand(QStringLiteral("GNOME")), gnome);
    EXPECT_EQ(notificationSettingsCommand(QStringLiteral("ubuntu:GNOME")), gnome);
    EXPECT_EQ(notificationSettingsCommand(QStringLiteral("KDE")), kde);
    EXPECT_EQ(notificationSettingsCommand(QStringLiteral("Budgie")), std::nullopt);
    EXPECT_EQ(notificationSettingsCommand(QStringLiteral("GNOME-Flashback-ish")), std::nullopt);
    EXPECT_EQ(notificationSettingsCommand(QString()), std::nullopt);
}

}  // namespace
}  // namespace quillon
