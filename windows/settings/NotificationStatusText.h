#pragma once
// The texts of the General page's notification row: the permission's status word
// and the explanation under the row's title (in Chinese the delivery warning takes
// its place while there is one).
#include <QString>
#include <optional>

#include "platform/notifications/NotificationTypes.h"
#include "reminders/delivery/TodoReminderDeliveryStatus.h"

namespace quillon {

QString notificationTitle(bool english, bool runsFromBundle, AuthorizationStatus status);
QString notificationDetail(bool english, const std::optional<TodoReminderDeliveryStatus>& delivery);
// The line added under the explanation when the desktop has no notification settings to open.
QString noDesktopNotificationSettings(bool english);

}  // namespace quillon
