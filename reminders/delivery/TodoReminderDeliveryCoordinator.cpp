#include "reminders/delivery/TodoReminderDeliveryCoordinator.h"

#include <QPointer>

namespace quillon {

TodoReminderDeliveryCoordinator::TodoReminderDeliveryCoordinator(std::unique_ptr<TodoReminderScheduler> scheduler,
                                                                 Authorize authorize, QObject* parent)
    : QObject(parent), scheduler_(std::move(scheduler)), authorize_(std::move(authorize)) {
    QPointer<TodoReminderDeliveryCoordinator> self(this);
    scheduler_->onError = [self](const std::optional<QString>& text) {
        if (self) self->setLastError(text);
    };
}

void TodoReminderDeliveryCoordinator::setLastError(const std::optional<QString>& text) {
    if (lastError_ == text) return;
    lastError_ = text;
    if (onError) onError(lastError_);
}

void TodoReminderDeliveryCoordinator::feedScheduler(bool force) {
    if (!allowed_) return;
    scheduler_->update(*allowed_ ? items_ : QList<TodoItem>{}, force);
}

void TodoReminderDeliveryCoordinator::setAllowed(bool allowed) {
    if (allowed_ == allowed) return;
    allowed_ = allowed;
    feedScheduler(false);
}

void TodoReminderDeliveryCoordinator::itemsChanged(const QList<TodoItem>& items) {
    items_ = items;
    feedScheduler(false);
}

void TodoReminderDeliveryCoordinator::deliveryStatusChanged(const std::optional<TodoReminderDeliveryStatus>& status) {
    if (!status) return;
    const bool back = serviceAway_ && !status->serviceAway;
    serviceAway_ = status->serviceAway;
    const bool schedules = status->schedulesReminders();
    if (allowed_ != schedules) {
        setAllowed(schedules);
    } else if (back) {
        // Everything still ahead stands in the centre again, whatever happened meanwhile.
        feedScheduler(true);
    }
}

void TodoReminderDeliveryCoordinator::machineDidWake(const QList<TodoItem>& items) {
    items_ = items;
    feedScheduler(true);
}

void TodoReminderDeliveryCoordinator::reminderSaved() {
    if (allowed_ == true) return;  // the scheduler is fed with every change already
    if (authorizing_) return;      // one request at a time
    authorizing_ = true;
    QPointer<TodoReminderDeliveryCoordinator> self(this);
    authorize_([self](const AuthorizationResult& result) {
        if (!self) return;
        if (const bool* allowed = std::get_if<bool>(&result)) {
            self->setLastError(std::nullopt);
            // Applied to the to-dos as they are now, which may have changed while we asked.
            self->setAllowed(*allowed);
        } else {
            // The reminder itself stays saved; permission and the scheduler stay as they were.
            self->setLastError(kUnavailablePrefix + std::get<Error>(result).description);
        }
        self->authorizing_ = false;
    });
}

}  // namespace quillon
