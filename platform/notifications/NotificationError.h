#pragma once
// Failures of the notification centre, as generic errors of the "Notifications"
// domain. Code 1 means the desktop does not allow notifications (no notification
// service); callers treat it as a refusal, not as a failure.
#include "platform/foundation/Error.h"

namespace quillon {

inline const QString kNotificationErrorDomain = QStringLiteral("Notifications");

enum class NotificationErrorCode {
    notificationsNotAllowed = 1,  // no notification service answers
    deliveryFailed = 2,           // the service refused or failed to show a notification
    centreClosed = 3,             // the centre was destroyed with the operation still in flight
};

Error notificationError(NotificationErrorCode code);
bool isNotificationError(const Error& error, NotificationErrorCode code);

}  // namespace quillon
