#pragma once
// The app's notification centre: permission, settings, the set of categories,
// pending requests with their triggers, the delivered list and the user's
// answers. Every completion is called exactly once, on the main thread, on a
// later pass of the event loop than the call (the fake may answer at once), and
// also when the centre is destroyed with work in flight.
#include <QStringList>
#include <functional>
#include <variant>

#include "platform/foundation/Error.h"
#include "platform/notifications/NotificationTypes.h"

namespace quillon {

// A pending request that fell due but could not be shown.
struct DeliveryFailure {
    NotificationRequest request;
    Error error;
    QString serverFailure;  // what the service said, when it said anything
    int attempt = 1;        // 1 for the first try
    bool willRetry = false;
};

// Receives what the centre shows and what the user answers.
class NotificationCenterDelegate {
public:
    virtual ~NotificationCenterDelegate() = default;
    // How to show a notification that is being delivered.
    virtual PresentationOptions willPresent(const DeliveredNotification& notification) = 0;
    // The user's answer; `completion` must be called once the answer was handled.
    virtual void didReceive(const NotificationResponse& response, std::function<void()> completion) = 0;
    // A due request failed to show (it may be tried again), or was shown.
    virtual void didFailToDeliver(const DeliveryFailure&) {}
    virtual void didDeliver(const DeliveredNotification&) {}
    // The desktop's notification service came, went or restarted: the settings may read
    // otherwise now, and what the service before failed to show says nothing of this one.
    virtual void settingsMayHaveChanged() {}
};

// Granted (the flag of the answer) or the failure.
using AuthorizationResult = std::variant<bool, Error>;

class NotificationCenter {
public:
    virtual ~NotificationCenter() = default;

    // Not owned; nullptr removes it.
    virtual void setDelegate(NotificationCenterDelegate* delegate) = 0;
    // Replaces the whole set.
    virtual void setNotificationCategories(const QList<NotificationCategory>& categories) = 0;
    virtual void requestAuthorization(AuthorizationOptions options,
                                      std::function<void(AuthorizationResult)> completion) = 0;
    virtual void getNotificationSettings(std::function<void(NotificationSettings)> completion) = 0;
    // Replaces a pending request with the same identifier. Without a trigger the
    // request is delivered at once and completes when the desktop has answered.
    virtual void add(const NotificationRequest& request, std::function<void(std::optional<Error>)> completion) = 0;
    // In the order they were added; every request, whoever made it.
    virtual void getPendingRequests(std::function<void(QList<NotificationRequest>)> completion) = 0;
    virtual void getDeliveredNotifications(std::function<void(QList<DeliveredNotification>)> completion) = 0;
    virtual void removePendingRequests(const QStringList& identifiers) = 0;
    virtual void removeDeliveredNotifications(const QStringList& identifiers) = 0;
    // Checks the pending requests' triggers again at once (after a wake or a clock
    // change); a centre that the system drives itself has nothing to do.
    virtual void reevaluate() {}
    // The changes made between these two calls (they nest) are one batch: a centre that
    // keeps a record of its pending requests writes it once, when the batch ends, rather
    // than once per change. Every begin is followed by its end.
    virtual void beginChanges() {}
    virtual void endChanges() {}
};

}  // namespace quillon
