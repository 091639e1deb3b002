#pragma once
// An in-memory notification centre for tests: the test sets the permission and
// settings, makes the next requests fail, seeds pending and delivered
// notifications (foreign or malformed ones too), delivers what is due, plays
// the user's answers and reads the log of calls. Completions run at once, or
// are held until the test releases them (to test work in flight).
#include <QStringList>
#include <deque>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/notifications/NotificationCenter.h"

namespace quillon {

class FakeNotificationCenter final : public NotificationCenter {
public:
    // `clock` turns triggers into fire times; without one, triggers never come due.
    explicit FakeNotificationCenter(const Clock* clock = nullptr);
    ~FakeNotificationCenter() override;

    void setDelegate(NotificationCenterDelegate* delegate) override;
    void setNotificationCategories(const QList<NotificationCategory>& categories) override;
    void requestAuthorization(AuthorizationOptions options,
                              std::function<void(AuthorizationResult)> completion) override;
    void getNotificationSettings(std::function<void(NotificationSettings)> completion) override;
    void add(const NotificationRequest& request, std::function<void(std::optional<Error>)> completion) override;
    void getPendingRequests(std::function<void(QList<NotificationRequest>)> completion) override;
    void getDeliveredNotifications(std::function<void(QList<DeliveredNotification>)> completion) override;
    void removePendingRequests(const QStringList& identifiers) override;
    void removeDeliveredNotifications(const QStringList& identifiers) override;

    // --- The test plays the system ---------------------------------------
    void setSettings(NotificationSettings settings) { settings_ = settings; }
    const NotificationSettings& settings() const { return settings_; }
    // What a successful authorization request answers, and the settings it leaves behind.
    void setAuthorizationAnswer(bool granted, NotificationSettings settingsAfter);
    void failNextAuthorization(Error error) { authorizationFailures_.push_back(std::move(error)); }
    // The next add fails with `error`; several calls queue several failures.
    void failNextAdd(Error error) { addFailures_.push_back(std::move(error)); }
    // A seeded request without a fire time never comes due.
    void seedPending(const NotificationRequest& request, std::optional<Date> fireAt = std::nullopt);
    void seedDelivered(const DeliveredNotification& notification) { delivered_.append(notification); }
    // Moves every pending request whose fire time has come to the delivered list.
    void deliverDue();
    // Plays the user's answer through the delegate; true when the delegate has called its
    // completion by the time it returns.
    bool respond(const NotificationResponse& response);

    void setHoldsCompletions(bool holds) { holds_ = holds; }
    int heldCount() const { return static_cast<int>(held_.size()); }
    // Runs the oldest held completion; false when none is held.
    bool runNextHeld();
    void runAllHeld();

    const QList<NotificationRequest>& pending() const { return pendingRequests_; }
    const QList<DeliveredNotification>& delivered() const { return delivered_; }
    const QList<NotificationCategory>& categories() const { return categories_; }
    NotificationCenterDelegate* delegate() const { return delegate_; }
    // One line per call: "add <identifier>", "removePending <a,b>", "getPending", …
    const QStringList& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    QStringList callsStartingWith(const QString& prefix) const;
    int authorizationRequests() const { return authorizationRequests_; }
    const std::optional<AuthorizationOptions>& lastAuthorizationOptions() const { return lastOptions_; }

private:
    void finish(std::function<void()> completion);

    const Clock* clock_;
    NotificationCenterDelegate* delegate_ = nullptr;
    NotificationSettings settings_;
    bool grantedAnswer_ = true;
    NotificationSettings settingsAfterAuthorization_{AuthorizationStatus::authorized, NotificationSetting::enabled,
                                                     NotificationSetting::enabled, AlertStyle::alert};
    std::deque<Error> authorizationFailures_;
    std::deque<Error> addFailures_;
    QList<NotificationRequest> pendingRequests_;
    QList<Date> fireTimes_;
    QList<DeliveredNotification> delivered_;
    QList<NotificationCategory> categories_;
    QStringList calls_;
    int authorizationRequests_ = 0;
    std::optional<AuthorizationOptions> lastOptions_;
    bool holds_ = false;
    std::deque<std::function<void()>> held_;
};

}  // namespace quillon
