#pragma once
// Decides whether to-do reminders reach the notification centre at all: the
// scheduler gets the open to-dos while notifications are allowed, an empty list
// while they are not, and nothing until the permission is known. A desktop whose
// notification service is away has not refused anything: the reminders stay
// scheduled, and when the service is back they are reconciled again in full. Saving a
// reminder asks for permission (one request at a time) unless it is known to be
// granted. The failures of the permission request and of the scheduler become
// one error text for the to-do panel.
//
// Main thread only.
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "core/todo/TodoItem.h"
#include "platform/notifications/NotificationCenter.h"
#include "reminders/delivery/TodoReminderDeliveryStatus.h"
#include "reminders/scheduler/TodoReminderScheduler.h"

namespace quillon {

class TodoReminderDeliveryCoordinator final : public QObject {
    Q_OBJECT
public:
    static inline const QString kUnavailablePrefix = QStringLiteral("提醒已保存，但系统通知不可用：");

    // Asks for, or reads, the permission; answers whether reminders may be delivered, or a failure.
    using Authorize = std::function<void(std::function<void(AuthorizationResult)>)>;

    TodoReminderDeliveryCoordinator(std::unique_ptr<TodoReminderScheduler> scheduler, Authorize authorize,
                                    QObject* parent = nullptr);

    // After the user saved a reminder.
    void reminderSaved();

    // The to-do store's open to-dos after a saved change: kept, and handed on once the permission is known.
    void itemsChanged(const QList<TodoItem>& items);
    // A read of the notification settings: a change of the permission hands the scheduler
    // the full or the empty list; a service back after being away reconciles the full
    // list again even when nothing changed. An absent status changes nothing.
    void deliveryStatusChanged(const std::optional<TodoReminderDeliveryStatus>& status);
    // After a wake (the store already ticked): reconcile even an unchanged list, once the permission is known.
    void machineDidWake(const QList<TodoItem>& items);

    TodoReminderScheduler& scheduler() { return *scheduler_; }
    const QList<TodoItem>& items() const { return items_; }
    const std::optional<bool>& allowed() const { return allowed_; }
    bool isAuthorizing() const { return authorizing_; }
    const std::optional<QString>& lastError() const { return lastError_; }
    // Told whenever `lastError` changes; never twice in a row with the same text.
    std::function<void(const std::optional<QString>&)> onError;

private:
    void feedScheduler(bool force);
    void setAllowed(bool allowed);
    void setLastError(const std::optional<QString>& text);

    std::unique_ptr<TodoReminderScheduler> scheduler_;
    Authorize authorize_;
    QList<TodoItem> items_;
    std::optional<bool> allowed_;
    bool serviceAway_ = false;
    bool authorizing_ = false;
    std::optional<QString> lastError_;
};

}  // namespace quillon
