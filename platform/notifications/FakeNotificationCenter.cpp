/*
 * Keeps requests, delivered notifications and settings in memory, so a test can set them up and
 * inspect them. A call changes this state before it returns; only its answer goes through finish,
 * which runs it at once or queues it in held_. pendingRequests_ and fireTimes_ run in parallel:
 * index i means the same request in both, so every insertion and removal must touch both. Queued
 * failures are used up oldest first, one per call, and leave the rest of the state as it was.
 */
#include "platform/notifications/FakeNotificationCenter.h"

#include <memory>

namespace quillon {

FakeNotificationCenter::FakeNotificationCenter(const Clock* clock) : clock_(clock) {}

// Keeps the promise that completions are called even when the centre goes. The members still exist
// while this body runs, so held completions that captured `this` can read the lists.
FakeNotificationCenter::~FakeNotificationCenter() { runAllHeld(); }

// Turning holds_ off releases nothing: later completions then run at once, ahead of those still
// queued.
void FakeNotificationCenter::finish(std::function<void()> completion) {
    if (holds_) {
        held_.push_back(std::move(completion));
    } else {
        completion();
    }
}

bool FakeNotificationCenter::runNextHeld() {
    if (held_.empty()) return false;
    auto completion = std::move(held_.front());
    // Taken off the queue before it runs, since the completion may call back into the centre and
    // queue or run others.
    held_.pop_front();
    completion();
    return true;
}

void FakeNotificationCenter::runAllHeld() {
    while (runNextHeld()) {
    }
}

QStringList FakeNotificationCenter::callsStartingWith(const QString& prefix) const {
    QStringList matching;
    for (const QString& call : calls_) {
        if (call.startsWith(prefix)) matching.append(call);
    }
    return matching;
}

void FakeNotificationCenter::setDelegate(NotificationCenterDelegate* delegate) {
    calls_.append(QStringLiteral("setDelegate"));
    delegate_ = delegate;
}

void FakeNotificationCenter::setNotificationCategories(const QList<NotificationCategory>& categories) {
    calls_.append(QStringLiteral("setCategories"));
    categories_ = categories;
}

void FakeNotificationCenter::setAuthorizationAnswer(bool granted, NotificationSettings settingsAfter) {
    grantedAnswer_ = granted;
    settingsAfterAuthorization_ = settingsAfter;
}

void FakeNotificationCenter::requestAuthorization(AuthorizationOptions options,
                                                  std::function<void(AuthorizationResult)> completion) {
    calls_.append(QStringLiteral("requestAuthorization"));
    ++authorizationRequests_;
    lastOptions_ = options;
    if (!authorizationFailures_.empty()) {
        const Error error = authorizationFailures_.front();
        authorizationFailures_.pop_front();
        finish([completion = std::move(completion), error] { completion(error); });
        return;
    }
    // Changes even while the answer is held, so settings() shows the new state first.
    settings_ = settingsAfterAuthorization_;
    // Copied now, so a later setAuthorizationAnswer does not alter a held answer.
    const bool granted = grantedAnswer_;
    finish([completion = std::move(completion), granted] { completion(granted); });
}

void FakeNotificationCenter::getNotificationSettings(std::function<void(NotificationSettings)> completion) {
    calls_.append(QStringLiteral("getSettings"));
    // Read when the answer arrives, as the system would report its state then.
    finish([this, completion = std::move(completion)] { completion(settings_); });
}

void FakeNotificationCenter::add(const NotificationRequest& request,
                                 std::function<void(std::optional<Error>)> completion) {
    calls_.append(QStringLiteral("add ") + request.identifier);
    if (!addFailures_.empty()) {
        const Error error = addFailures_.front();
        addFailures_.pop_front();
        finish([completion = std::move(completion), error] { completion(error); });
        return;
    }
    // Finds the first match or gives -1. Seeded duplicates beyond the first stay. The replacement
    // is appended, so it moves to the end of the order, and a request without a trigger also drops
    // its pending namesake.
    const qsizetype index = [&] {
        for (qsizetype i = 0; i < pendingRequests_.size(); ++i) {
            if (pendingRequests_[i].identifier == request.identifier) return i;
        }
        return qsizetype(-1);
    }();
    if (index >= 0) {
        pendingRequests_.removeAt(index);
        fireTimes_.removeAt(index);
    }
    if (!request.trigger) {
        delivered_.append(DeliveredNotification{request, clock_ ? clock_->now() : Date()});
    } else {
        // Waits below one second are raised to one: 0.2 becomes 1, 90 stays 90, so with the clock
        // at 1000 the latter falls due at 1090.
        const double seconds = request.trigger->seconds >= 1 ? request.trigger->seconds : 1;
        pendingRequests_.append(request);
        fireTimes_.append(clock_ ? clock_->now().addingSeconds(seconds) : Date(1e300));
    }
    finish([completion = std::move(completion)] { completion(std::nullopt); });
}

void FakeNotificationCenter::getPendingRequests(std::function<void(QList<NotificationRequest>)> completion) {
    calls_.append(QStringLiteral("getPending"));
    // The list is read when the completion runs, so a held answer reports the requests as they are
    // at release.
    finish([this, completion = std::move(completion)] { completion(pendingRequests_); });
}

void FakeNotificationCenter::getDeliveredNotifications(std::function<void(QList<DeliveredNotification>)> completion) {
    calls_.append(QStringLiteral("getDelivered"));
    finish([this, completion = std::move(completion)] { completion(delivered_); });
}

void FakeNotificationCenter::removePendingRequests(const QStringList& identifiers) {
    calls_.append(QStringLiteral("removePending ") + identifiers.join(QLatin1Char(',')));
    // Goes backwards so that a removal does not shift the indexes still to be visited.
    for (qsizetype i = pendingRequests_.size() - 1; i >= 0; --i) {
        if (identifiers.contains(pendingRequests_[i].identifier)) {
            pendingRequests_.removeAt(i);
            fireTimes_.removeAt(i);
        }
    }
}

void FakeNotificationCenter::removeDeliveredNotifications(const QStringList& identifiers) {
    calls_.append(QStringLiteral("removeDelivered ") + identifiers.join(QLatin1Char(',')));
    delivered_.removeIf(
        [&](const DeliveredNotification& notification) { return identifiers.contains(notification.request.identifier); });
}

// Neither logged nor checked for a namesake, so a test can create duplicate identifiers that add
// would have replaced.
void FakeNotificationCenter::seedPending(const NotificationRequest& request, std::optional<Date> fireAt) {
    pendingRequests_.append(request);
    fireTimes_.append(fireAt.value_or(Date(1e300)));
}

void FakeNotificationCenter::deliverDue() {
    if (!clock_) return;
    const Date now = clock_->now();
    // The index advances only when nothing was removed, because the next request slides into the
    // freed place. With fire times 5, 9 and 20 and the clock at 10, index 0 is removed twice and
    // 20 stays.
    for (qsizetype i = 0; i < pendingRequests_.size();) {
        if (fireTimes_[i] <= now) {
            delivered_.append(DeliveredNotification{pendingRequests_[i], now});
            pendingRequests_.removeAt(i);
            fireTimes_.removeAt(i);
        } else {
            ++i;
        }
    }
}

bool FakeNotificationCenter::respond(const NotificationResponse& response) {
    if (!delegate_) return false;
    // Shared with the completion, which the delegate may keep and call after this method has
    // returned.
    auto completed = std::make_shared<bool>(false);
    delegate_->didReceive(response, [completed] { *completed = true; });
    return *completed;
}

}  // namespace quillon
