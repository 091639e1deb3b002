#include "platform/notifications/NotificationSettingsLink.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

TEST(NotificationSettingsLinkTest, GnomeAndKdeHaveANotificationsPageOthersHaveNone) {
    const DesktopSettingsCommand gnome{QStringLiteral("gnome-control-center"), {QStringLiteral("notifications")}};
    const DesktopSettingsCommand kde{QStringLiteral("systemsettings"), {QStringLiteral("kcm_notifications")}};
    EXPECT_EQ(notificationSettingsCommand(QStringLiteral("GNOME")), gnome);
    EXPECT_EQ(notificationSettingsCommand(QStringLiteral("ubuntu:GNOME")), gnome);
    EXPECT_EQ(notificationSettingsCommand(QStringLiteral("KDE")), kde);
    EXPECT_EQ(notificationSettingsCommand(QStringLiteral("XFCE")), std::nullopt);
    EXPECT_EQ(notificationSettingsCommand(QStringLiteral("GNOME-Flashback-ish")), std::nullopt);
    EXPECT_EQ(notificationSettingsCommand(QString()), std::nullopt);
}

}  // namespace
}  // namespace quillon
