/*
 * Connects the app to the notification centre when it runs from a bundle, and publishes what it
 * learns as cached values with change signals. Settings reads go through
 * refreshTodoReminderDelivery, which updates notificationStatus_ and delivery_; the permission
 * requests end in such a read unless the request fails as a refusal or error in
 * authorizeTodoReminders. Delegate calls run the other way: failed and successful deliveries
 * toggle deliveryFailed_, which is merged into delivery_, and answers to a reminder are checked
 * and handed to onTodoReminderAction. Callbacks given to the centre hold a QPointer, so an answer
 * that arrives after destruction touches no members.
 */
#include "reminders/system/SystemIntegration.h"

#include <QFileInfo>
#include <QPointer>
#include <QProcess>

#include "platform/foundation/Uuid.h"
#include "platform/notifications/NotificationError.h"
#include "platform/notifications/NotificationSettingsLink.h"
#include "reminders/scheduler/TodoReminderFormat.h"
#include "reminders/system/TodoReminderCategory.h"

namespace quillon {

namespace {

// Shared by both ways of asking for permission, so the settings page and the reminder path request
// the same rights.
const AuthorizationOptions kReminderOptions{.alert = true, .sound = true, .badge = false};

}  // namespace

SystemIntegration::SystemIntegration(bool runsFromBundle, NotificationCenter& center, DiagnosticLog& diagnostics,
                                     std::function<bool()> readLaunchAtLogin, QObject* parent)
    : QObject(parent),
      bundled_(runsFromBundle),
      center_(center),
      diagnostics_(diagnostics),
      readLaunchAtLogin_(std::move(readLaunchAtLogin)) {
    if (bundled_) {
        center_.setDelegate(this);
        center_.setNotificationCategories({todoReminderCategory::make()});
    }
    // Signals emitted before the constructor returns have no listeners yet, so an owner must read
    // the getters for the starting values as well as connect.
    refresh();
}

// The centre outlives this object, so the delegate pointer is withdrawn before it dangles. It was
// only set when bundled, hence the same condition.
SystemIntegration::~SystemIntegration() {
    if (bundled_) center_.setDelegate(nullptr);
}

void SystemIntegration::setLaunchAtLogin(bool enabled) {
    if (launchAtLogin_ == enabled) return;
    launchAtLogin_ = enabled;
    emit launchAtLoginChanged(enabled);
}

// Like its sibling setters, returns early on an equal value, so repeated reads emit nothing, and
// stores before emitting, so a slot that calls the getter sees the new value.
void SystemIntegration::setNotificationStatus(AuthorizationStatus status) {
    if (notificationStatus_ == status) return;
    notificationStatus_ = status;
    emit notificationStatusChanged(status);
}

void SystemIntegration::setError(const std::optional<QString>& error) {
    if (error_ == error) return;
    error_ = error;
    emit errorChanged(error_);
}

// The login item is read synchronously, while the notification settings arrive through a callback,
// so the delivery status may still be the old one when this returns.
void SystemIntegration::refresh() {
    if (!bundled_) return;
    setLaunchAtLogin(readLaunchAtLogin_ ? readLaunchAtLogin_() : false);
    refreshTodoReminderDelivery();
}

void SystemIntegration::refreshTodoReminderDelivery(std::function<void(TodoReminderDeliveryStatus)> completion) {
    if (!bundled_) {
        if (completion) completion(delivery_.value_or(TodoReminderDeliveryStatus{}));
        return;
    }
    QPointer<SystemIntegration> self(this);
    // The completion is moved into the callback and runs even if this object is gone by then; only
    // the publishing depends on self.
    center_.getNotificationSettings([self, completion = std::move(completion)](const NotificationSettings& settings) {
        TodoReminderDeliveryStatus status = TodoReminderDeliveryStatus::from(settings);
        if (self) {
            // The failure mark comes from delivery callbacks, not from the settings, so it is
            // copied in before comparing; otherwise a plain re-read could drop it.
            status.deliveryFailed = self->deliveryFailed_;
            // Emitted ahead of the delivery update, so a slot on notificationStatusChanged still
            // finds the previous delivery_.
            self->setNotificationStatus(status.authorization);
            // An empty optional differs from every status, so the first read is always logged and
            // published; later ones only when something changed.
            if (self->delivery_ != status) {
                self->delivery_ = status;
                self->diagnostics_.record(kModule, QStringLiteral("reminder.settings"), logLevel::info,
                                          {{QStringLiteral("authorization"), rawValueText(status.authorization)},
                                           {QStringLiteral("alerts"), rawValueText(status.alerts)},
                                           {QStringLiteral("sound"), rawValueText(status.sounds)},
                                           {QStringLiteral("style"), rawValueText(status.style)}});
                emit self->todoReminderDeliveryChanged(self->delivery_);
            }
        }
        if (completion) completion(status);
    });
}

// Reads the settings first and asks for permission only if the status is notDetermined. Each path
// calls the completion without testing it, so it must not be empty.
void SystemIntegration::authorizeTodoReminders(std::function<void(AuthorizationResult)> completion) {
    if (!bundled_) {
        completion(false);
        return;
    }
    QPointer<SystemIntegration> self(this);
    refreshTodoReminderDelivery([self, completion = std::move(completion)](const TodoReminderDeliveryStatus& status) {
        if (!self) {
            completion(false);
            return;
        }
        // Already decided one way or the other: the answer follows from the settings just read,
        // and the user is not prompted again.
        if (status.authorization != AuthorizationStatus::notDetermined) {
            self->setNotificationStatus(status.authorization);
            completion(status.schedulesReminders());
            return;
        }
        // Never asked: ask now. What counts is the status read afterwards, not the answer's flag.
        self->center_.requestAuthorization(kReminderOptions, [self, completion](const AuthorizationResult& result) {
            if (!self) {
                completion(false);
                return;
            }
            if (std::holds_alternative<bool>(result)) {
                self->finishAuthorization(completion);
                return;
            }
            const Error& error = std::get<Error>(result);
            // A refusal can also arrive as an error. It is turned into a plain false, and denied
            // is published directly without another read; delivery_ follows with the next one.
            if (isNotificationError(error, NotificationErrorCode::notificationsNotAllowed)) {
                self->setNotificationStatus(AuthorizationStatus::denied);
                completion(false);
                return;
            }
            // Any other error is passed on as an error, so the caller can tell a failed request
            // from a refusal. It is not published through error_.
            completion(error);
        });
    });
}

void SystemIntegration::finishAuthorization(std::function<void(AuthorizationResult)> completion) {
    QPointer<SystemIntegration> self(this);
    refreshTodoReminderDelivery([self, completion = std::move(completion)](const TodoReminderDeliveryStatus& status) {
        if (self) self->setNotificationStatus(status.authorization);
        completion(status.schedulesReminders());
    });
}

// Asks without looking at the current status first, unlike authorizeTodoReminders.
void SystemIntegration::requestNotifications() {
    if (!bundled_) return;
    diagnostics_.record(kModule, QStringLiteral("authorization.requested"), logLevel::info);
    QPointer<SystemIntegration> self(this);
    center_.requestAuthorization(kReminderOptions, [self](const AuthorizationResult& result) {
        if (!self) return;
        // The pointer tests which alternative is held, not its value. A refusal (false) therefore
        // takes this branch too: it clears error_ and logs granted as "false".
        if (const bool* granted = std::get_if<bool>(&result)) {
            self->setError(std::nullopt);
            self->diagnostics_.record(kModule, QStringLiteral("authorization.result"), logLevel::info,
                                      {{QStringLiteral("granted"),
                                        *granted ? QStringLiteral("true") : QStringLiteral("false")}});
        } else {
            const Error& error = std::get<Error>(result);
            self->setError(error.description);
            self->diagnostics_.record(kModule, QStringLiteral("authorization.failed"), logLevel::error,
                                      {{QStringLiteral("error"), DiagnosticLog::errorCode(error)}});
        }
        // Runs after success and failure alike, so the published status comes from the settings
        // rather than from the answer.
        self->refresh();
    });
}

void SystemIntegration::notifyPomodoro(const QString& title, const QString& body) {
    if (!bundled_) {
        diagnostics_.record(kModule, QStringLiteral("completion.skipped"), logLevel::info,
                            {{QStringLiteral("reason"), QStringLiteral("not_bundled")}});
        return;
    }
    // A fresh identifier each time, so no notice replaces another; no trigger: shown now.
    NotificationRequest request;
    request.identifier = uuidString(makeUuid());
    request.content.title = title;
    request.content.body = body;
    // Copied now, so the log entry shows the permission at the time of posting even if it changes
    // before the centre answers.
    const AuthorizationStatus status = notificationStatus_;
    QPointer<SystemIntegration> self(this);
    center_.add(request, [self, status](const std::optional<Error>& error) {
        if (!self) return;
        if (error) {
            self->diagnostics_.record(kModule, QStringLiteral("completion.failed"), logLevel::error,
                                      {{QStringLiteral("error"), DiagnosticLog::errorCode(*error)}});
        } else {
            self->diagnostics_.record(kModule, QStringLiteral("completion.submitted"), logLevel::info,
                                      {{QStringLiteral("authorization"), rawValueText(status)}});
        }
    });
}

bool SystemIntegration::canOpenNotificationSettings() const { return installedNotificationSettingsCommand().has_value(); }

bool SystemIntegration::openNotificationSettings() {
    const auto command = installedNotificationSettingsCommand();
    // True means the program was started, not that its page appeared. A missing command and a
    // failed start both fall through to the same warning.
    if (command && QProcess::startDetached(command->program, command->arguments)) {
        diagnostics_.record(kModule, QStringLiteral("notification_settings.opened"), logLevel::info,
                            {{QStringLiteral("program"), QFileInfo(command->program).fileName()}});
        return true;
    }
    diagnostics_.record(kModule, QStringLiteral("notification_settings.unavailable"), logLevel::warning,
                        {{QStringLiteral("desktop"), qEnvironmentVariable("XDG_CURRENT_DESKTOP")}});
    return false;
}

void SystemIntegration::didFailToDeliver(const DeliveryFailure& failure) {
    // Pomodoro notices are posted without a category, so their failures do not mark reminder
    // delivery as failed.
    if (failure.request.content.categoryIdentifier != todoReminderFormat::kCategory) return;
    diagnostics_.record(kModule, QStringLiteral("reminder.delivery_failed"),
                        failure.willRetry ? logLevel::warning : logLevel::error,
                        {{QStringLiteral("error"), DiagnosticLog::errorCode(failure.error)},
                         {QStringLiteral("code"), QString::number(failure.error.code)},
                         {QStringLiteral("server_error"),
                          failure.serverFailure.isEmpty() ? QStringLiteral("unknown") : failure.serverFailure},
                         {QStringLiteral("attempt"), QString::number(failure.attempt)},
                         {QStringLiteral("will_retry"), failure.willRetry ? QStringLiteral("true") : QStringLiteral("false")}});
    // Set even when another attempt will follow; a later successful delivery or a service change
    // clears it.
    setDeliveryFailed(true);
}

void SystemIntegration::didDeliver(const DeliveredNotification& notification) {
    if (notification.request.content.categoryIdentifier != todoReminderFormat::kCategory) return;
    setDeliveryFailed(false);
}

void SystemIntegration::settingsMayHaveChanged() {
    if (!bundled_) return;
    // What failed to show was the service before's doing; this one has not failed yet
    // (and shows the reminders that found none as soon as it is there).
    setDeliveryFailed(false);
    // Comes after the flag is cleared, because the read copies deliveryFailed_ into the status it
    // publishes.
    refreshTodoReminderDelivery();
}

void SystemIntegration::setDeliveryFailed(bool failed) {
    if (deliveryFailed_ == failed) return;
    deliveryFailed_ = failed;
    // Published with the settings last read; with none read yet, the next read carries it.
    if (!delivery_) return;
    // Kept in step with deliveryFailed_, so the flag alone does not make the next settings read
    // look like a change.
    delivery_->deliveryFailed = failed;
    emit todoReminderDeliveryChanged(delivery_);
}

PresentationOptions SystemIntegration::willPresent(const DeliveredNotification&) {
    // Every notification of the app, whatever its category, shows as a banner and in the list.
    return PresentationOptions{.banner = true, .list = true};
}

void SystemIntegration::didReceive(const NotificationResponse& response, std::function<void()> completion) {
    const NotificationContent& content = response.notification.request.content;
    const QString& action = response.actionIdentifier;
    const bool known = action == kDefaultActionIdentifier || action == todoReminderCategory::kViewAction ||
                       action == todoReminderCategory::kSnoozeAction;
    // Other categories (the Pomodoro notice) and dismissals are not answers to a reminder.
    if (content.categoryIdentifier == todoReminderFormat::kCategory && known) {
        const auto itemID = todoReminderFormat::uuidValue(content.userInfo, todoReminderFormat::kTodoIDKey);
        const auto revision = todoReminderFormat::uuidValue(content.userInfo, todoReminderFormat::kRevisionKey);
        // Both identifiers must be readable, or the answer is dropped. The default action counts
        // as a view, since the last argument is true only for kSnoozeAction.
        if (itemID && revision && onTodoReminderAction) {
            // Held only for the duration of the call below; a handler that needs the token later
            // must copy it.
            answerActivationToken_ = response.activationToken;
            onTodoReminderAction(*itemID, *revision, action == todoReminderCategory::kSnoozeAction);
            answerActivationToken_.clear();
        }
    }
    // Reached for ignored answers as well, and only after the handler has returned, so the centre
    // is always told that the response is dealt with.
    completion();
}

}  // namespace quillon
