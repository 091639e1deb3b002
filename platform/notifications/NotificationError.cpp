/*
 * Builds the generic errors of the notification domain and recognises them again by domain and
 * code, so the wording can change freely. The numbers written here must equal the enumerators'
 * values, because the check casts the enumerator.
 */
#include "platform/notifications/NotificationError.h"

namespace quillon {

Error notificationError(NotificationErrorCode code) {
    switch (code) {
    case NotificationErrorCode::notificationsNotAllowed:
        return Error{kNotificationErrorDomain, 1, QStringLiteral("桌面没有可用的通知服务")};
    case NotificationErrorCode::deliveryFailed:
        return Error{kNotificationErrorDomain, 2, QStringLiteral("通知服务未能显示通知")};
    case NotificationErrorCode::centreClosed:
        return Error{kNotificationErrorDomain, 3, QStringLiteral("通知中心已关闭")};
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return Error{kNotificationErrorDomain, static_cast<int>(code), QStringLiteral("通知出错")};
}

bool isNotificationError(const Error& error, NotificationErrorCode code) {
    return error.domain == kNotificationErrorDomain && error.code == static_cast<int>(code);
}

}  // namespace quillon
