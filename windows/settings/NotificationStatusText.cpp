/*
 * Picks the notification wording from the arguments alone, keeping no state, so callers must ask
 * again when the permission, delivery or language changes.
 */
#include "windows/settings/NotificationStatusText.h"

#include "windows/settings/SettingsText.h"

namespace quillon {

using settingsText::pick;

// Outside a bundle the status is not looked at. `notDetermined` leaves the switch for the final
// return, which also catches a value that matches no case. The switch has no default, so compilers
// can warn when an enumerator is added.
QString notificationTitle(bool english, bool runsFromBundle, AuthorizationStatus status) {
    if (!runsFromBundle) return pick(english, "Available in app", "应用内可用");
    switch (status) {
    case AuthorizationStatus::authorized:
    case AuthorizationStatus::provisional:
    case AuthorizationStatus::ephemeral: return pick(english, "Allowed", "已允许");
    case AuthorizationStatus::denied: return pick(english, "Not allowed", "未允许");
    case AuthorizationStatus::notDetermined: break;
    }
    return pick(english, "Not requested", "未请求");
}

// No delivery status and a status without a warning both end in the standard Chinese text.
QString notificationDetail(bool english, const std::optional<TodoReminderDeliveryStatus>& delivery) {
    if (english) {
        return QStringLiteral("System alerts for to-dos and Pomodoro. To-do menu bar alerts and configured sounds "
                              "remain available without permission.");
    }
    if (delivery) {
        if (const std::optional<QString> warning = delivery->warning()) return *warning;
    }
    return QStringLiteral("用于待办和番茄钟的系统通知；关闭后，待办仍会显示菜单栏提醒并按设置响铃。");
}

QString noDesktopNotificationSettings(bool english) {
    return english ? QStringLiteral("This desktop has no notification settings to open.")
                   : QString::fromUtf8("当前桌面没有可打开的通知设置。");
}

}  // namespace quillon
