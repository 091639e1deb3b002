#pragma once
// The notification settings that decide whether a to-do reminder can go
// unnoticed, with the warning and advice texts the to-do panel and the settings
// window show. The texts are Chinese in both interface languages.
#include <QString>
#include <optional>

#include "platform/notifications/NotificationTypes.h"

namespace quillon {

struct TodoReminderDeliveryStatus {
    AuthorizationStatus authorization = AuthorizationStatus::notDetermined;
    NotificationSetting alerts = NotificationSetting::notSupported;
    NotificationSetting sounds = NotificationSetting::notSupported;  // plays no part in the texts
    AlertStyle style = AlertStyle::none;
    // A due reminder could not be shown by the notification service (not a setting:
    // the app's own record, cleared when a reminder is shown again).
    bool deliveryFailed = false;
    // The desktop has no notification service right now (it reads as denied meanwhile).
    bool serviceAway = false;

    static TodoReminderDeliveryStatus from(const NotificationSettings& settings);

    // Whether reminders may be delivered as notifications at all.
    bool permitsDelivery() const {
        return authorization == AuthorizationStatus::authorized || authorization == AuthorizationStatus::provisional;
    }
    // Whether the reminders are handed to the notification centre: while they may be
    // delivered, and while the service is only away. The centre keeps them (in its file
    // too) and shows each when it falls due once a service is there; the menu-bar alert
    // rings meanwhile. Only a refusal withdraws them.
    bool schedulesReminders() const { return permitsDelivery() || serviceAway; }
    std::optional<QString> warning() const;
    std::optional<QString> advice() const;

    friend bool operator==(const TodoReminderDeliveryStatus&, const TodoReminderDeliveryStatus&) = default;
};

}  // namespace quillon
