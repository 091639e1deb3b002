#pragma once
// The app's one link to the desktop's notification service: asks for
// permission, reads the notification settings back into a delivery status,
// registers the to-do reminder category, shows notifications while the app is in
// front, routes the user's answers to a delivered to-do reminder (view, or
// remind again in ten minutes) to `onTodoReminderAction`, posts the Pomodoro
// notice and opens the desktop's notification settings. (The login item is
// not here yet: `readLaunchAtLogin` only reads its state.)
//
// Outside an installed bundle nothing touches the notification centre: no
// category, no delegate, no permission request, no settings read.
//
// Main thread only. Published values change with a signal after the new value is set.
#include <QObject>
#include <QString>
#include <QUuid>
#include <functional>
#include <optional>

#include "core/log/DiagnosticLog.h"
#include "platform/notifications/NotificationCenter.h"
#include "reminders/delivery/TodoReminderDeliveryStatus.h"

namespace quillon {

class SystemIntegration final : public QObject, public NotificationCenterDelegate {
    Q_OBJECT
public:
    static inline const QString kModule = QStringLiteral("notification");

    // `center` and `diagnostics` must outlive this object. `readLaunchAtLogin` reads the
    // login item's state (enabled or not); without one it counts as not enabled.
    SystemIntegration(bool runsFromBundle, NotificationCenter& center, DiagnosticLog& diagnostics,
                      std::function<bool()> readLaunchAtLogin = {}, QObject* parent = nullptr);
    ~SystemIntegration() override;

    bool runsFromBundle() const { return bundled_; }
    bool launchAtLogin() const { return launchAtLogin_; }
    AuthorizationStatus notificationStatus() const { return notificationStatus_; }
    const std::optional<TodoReminderDeliveryStatus>& todoReminderDelivery() const { return delivery_; }
    const std::optional<QString>& error() const { return error_; }

    // Whether to-do reminders are to be scheduled as notifications; asks for permission
    // when it was never asked. A refusal is `false`, not an error; a notification
    // service that is only away is no refusal (`true`: they wait in the centre for it).
    void authorizeTodoReminders(std::function<void(AuthorizationResult)> completion);
    // Reads the settings, publishes them when they changed, and passes them on.
    // Only inside a bundle: outside one nothing is asked of the desktop, and
    // `completion` gets the last published status (or an empty one) at once.
    void refreshTodoReminderDelivery(std::function<void(TodoReminderDeliveryStatus)> completion = {});
    // Re-reads the login item and starts a read of the notification settings.
    void refresh();
    // The settings page's request for permission; its outcome is published, not returned.
    void requestNotifications();

    // Posts one notification now that announces the end of a Pomodoro period. Its outcome
    // is only logged; outside a bundle nothing is posted.
    void notifyPomodoro(const QString& title, const QString& body);
    // Whether this desktop has notification settings of its own that are installed.
    bool canOpenNotificationSettings() const;
    // Opens the desktop's notification settings, where the desktop has such a page,
    // and logs "notification_settings.opened" with the program, or
    // "notification_settings.unavailable" with the desktop's name. True when opened.
    bool openNotificationSettings();

    // Turns starting at login on or off through `change` (given by the owner; without
    // one the request fails). Logs "launch_at_login.request_succeeded" or
    // "launch_at_login.failed", publishes a failure's text as `error`, then re-reads
    // the state with `refresh()`, so `launchAtLogin` shows what really holds.
    using LoginItemChange = std::function<std::optional<Error>(bool enabled)>;
    void setLoginItemChange(LoginItemChange change) { changeLoginItem_ = std::move(change); }
    void requestLaunchAtLogin(bool enabled);

    // Accepted answers: the to-do, the reminder's revision, and whether it is a snooze.
    std::function<void(QUuid itemID, QUuid revision, bool snooze)> onTodoReminderAction;
    // While `onTodoReminderAction` runs: the desktop's activation token sent with the
    // answer (empty when none), for raising our window on a view answer.
    const QString& answerActivationToken() const { return answerActivationToken_; }

    PresentationOptions willPresent(const DeliveredNotification& notification) override;
    void didReceive(const NotificationResponse& response, std::function<void()> completion) override;
    // A due to-do reminder that the service failed to show is logged ("reminder.delivery_failed",
    // with its error code, the service's answer, the attempt and whether it is tried again)
    // and marks the published delivery status until a reminder is shown again.
    void didFailToDeliver(const DeliveryFailure& failure) override;
    void didDeliver(const DeliveredNotification& notification) override;
    // The notification service came, went or restarted: the settings are read again, and a
    // failure to show of the service before is no longer reported (inside a bundle).
    void settingsMayHaveChanged() override;

signals:
    void launchAtLoginChanged(bool enabled);
    void notificationStatusChanged(quillon::AuthorizationStatus status);
    void todoReminderDeliveryChanged(const std::optional<quillon::TodoReminderDeliveryStatus>& status);
    void errorChanged(const std::optional<QString>& error);

private:
    void setLaunchAtLogin(bool enabled);
    void setNotificationStatus(AuthorizationStatus status);
    void setError(const std::optional<QString>& error);
    void finishAuthorization(std::function<void(AuthorizationResult)> completion);
    void setDeliveryFailed(bool failed);

    bool bundled_;
    NotificationCenter& center_;
    DiagnosticLog& diagnostics_;
    std::function<bool()> readLaunchAtLogin_;
    LoginItemChange changeLoginItem_;

    bool launchAtLogin_ = false;
    AuthorizationStatus notificationStatus_ = AuthorizationStatus::notDetermined;
    std::optional<TodoReminderDeliveryStatus> delivery_;
    bool deliveryFailed_ = false;
    std::optional<QString> error_;
    QString answerActivationToken_;
};

}  // namespace quillon
