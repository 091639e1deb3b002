#pragma once
// The values that pass between the app and its notification centre: permission
// and settings, categories with their actions, requests with their content and
// trigger, delivered notifications and the user's answers. The numbers of the
// three status enumerations are the ones written into log fields.
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

#include "platform/foundation/Date.h"

namespace quillon {

enum class AuthorizationStatus { notDetermined = 0, denied = 1, authorized = 2, provisional = 3, ephemeral = 4 };
enum class NotificationSetting { notSupported = 0, disabled = 1, enabled = 2 };
enum class AlertStyle { none = 0, banner = 1, alert = 2 };

// The decimal number of a status, as log fields carry it.
QString rawValueText(AuthorizationStatus status);
QString rawValueText(NotificationSetting setting);
QString rawValueText(AlertStyle style);

struct AuthorizationOptions {
    bool alert = false;
    bool sound = false;
    bool badge = false;
    friend bool operator==(const AuthorizationOptions&, const AuthorizationOptions&) = default;
};

// How a notification is shown while the app is in front.
struct PresentationOptions {
    bool banner = false;
    bool list = false;
    bool sound = false;
    bool badge = false;
    bool isEmpty() const { return !banner && !list && !sound && !badge; }
    friend bool operator==(const PresentationOptions&, const PresentationOptions&) = default;
};

struct NotificationSettings {
    AuthorizationStatus authorizationStatus = AuthorizationStatus::notDetermined;
    NotificationSetting alertSetting = NotificationSetting::notSupported;
    NotificationSetting soundSetting = NotificationSetting::notSupported;
    AlertStyle alertStyle = AlertStyle::none;
    // False while the desktop has no notification service to show anything: the settings
    // then say nothing can be shown, but that is no one's refusal, and it may change at any
    // moment (a daemon started after the app, or restarting).
    bool serviceAvailable = true;
    friend bool operator==(const NotificationSettings&, const NotificationSettings&) = default;
};

struct NotificationActionOptions {
    bool foreground = false;
    bool destructive = false;
    bool authenticationRequired = false;
    friend bool operator==(const NotificationActionOptions&, const NotificationActionOptions&) = default;
};

struct NotificationAction {
    QString identifier;
    QString title;
    NotificationActionOptions options;
    friend bool operator==(const NotificationAction&, const NotificationAction&) = default;
};

struct NotificationCategory {
    QString identifier;
    QList<NotificationAction> actions;
    QStringList intentIdentifiers;
    bool customDismissAction = false;
    friend bool operator==(const NotificationCategory&, const NotificationCategory&) = default;
};

// The user info keeps each value's type (text stays QString, a number stays
// double), so that a reader can refuse a value of the wrong kind.
struct NotificationContent {
    QString title;
    QString body;
    bool hasSound = false;
    QString categoryIdentifier;
    QString threadIdentifier;
    QVariantMap userInfo;
    friend bool operator==(const NotificationContent&, const NotificationContent&) = default;
};

// Fires once, `seconds` after the request was added (at least 1 s).
struct TimeIntervalTrigger {
    double seconds = 1;
    bool repeats = false;
    friend bool operator==(const TimeIntervalTrigger&, const TimeIntervalTrigger&) = default;
};

// A request without a trigger is delivered at once.
struct NotificationRequest {
    QString identifier;
    NotificationContent content;
    std::optional<TimeIntervalTrigger> trigger;
    friend bool operator==(const NotificationRequest&, const NotificationRequest&) = default;
};

struct DeliveredNotification {
    NotificationRequest request;
    Date deliveredAt;
    friend bool operator==(const DeliveredNotification&, const DeliveredNotification&) = default;
};

// The action identifiers of the two answers every notification has (a click on
// the notification itself, and its dismissal); any other identifier is one of the
// category's actions.
inline const QString kDefaultActionIdentifier = QStringLiteral("default");
inline const QString kDismissActionIdentifier = QStringLiteral("dismiss");

struct NotificationResponse {
    DeliveredNotification notification;
    QString actionIdentifier;
    // The desktop's activation token sent with the answer, for raising our window; may be empty.
    QString activationToken;
};

}  // namespace quillon
