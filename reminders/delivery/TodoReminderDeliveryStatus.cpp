/*
 * Turns a reading of the notification settings into a status, and the status into at most one
 * text, where the first matching problem wins and advice falls back on warning before adding its
 * own hint.
 */
#include "reminders/delivery/TodoReminderDeliveryStatus.h"

namespace quillon {

namespace {

const QString kNotAskedText = QStringLiteral("尚未允许系统通知，到点后仍会显示菜单栏提醒，并按声音设置响铃。");
const QString kDeniedText = QStringLiteral("系统通知已关闭，到点后仍会显示菜单栏提醒，并按声音设置响铃。");
const QString kNoDesktopAlertText = QStringLiteral("桌面提醒未开启，通知可能只保留在通知中心。");
const QString kDeliveryFailedText = QStringLiteral("系统通知未能显示，到点后仍会显示菜单栏提醒，并按声音设置响铃。");
const QString kPersistentStyleAdvice = QStringLiteral("为避免错过，建议在系统通知设置中选择「持续」提醒。");

}  // namespace

TodoReminderDeliveryStatus TodoReminderDeliveryStatus::from(const NotificationSettings& settings) {
    // The values are matched to the struct's fields by position, so reordering the fields would
    // silently swap alerts and sounds. deliveryFailed starts as false because the settings don't
    // carry it.
    return {settings.authorizationStatus, settings.alertSetting, settings.soundSetting, settings.alertStyle, false,
            !settings.serviceAvailable};
}

std::optional<QString> TodoReminderDeliveryStatus::warning() const {
    // Missing permission outranks the later checks; only authorized and ephemeral go on to them.
    switch (authorization) {
    case AuthorizationStatus::notDetermined: return kNotAskedText;
    case AuthorizationStatus::denied: return kDeniedText;
    case AuthorizationStatus::provisional: return kNoDesktopAlertText;
    case AuthorizationStatus::authorized:
    case AuthorizationStatus::ephemeral: break;
    }
    // Comes before the alert settings, so a failed delivery is named even when alerts are also
    // off.
    if (deliveryFailed) return kDeliveryFailedText;
    if (alerts != NotificationSetting::enabled || style == AlertStyle::none) return kNoDesktopAlertText;
    return std::nullopt;
}

std::optional<QString> TodoReminderDeliveryStatus::advice() const {
    if (const auto text = warning()) return text;
    // Banners disappear by themselves; the persistent style keeps a reminder in view.
    if (style == AlertStyle::banner) return kPersistentStyleAdvice;
    return std::nullopt;
}

}  // namespace quillon
