#include "reminders/scheduler/SystemTodoReminderTransport.h"

#include <QHash>
#include <cmath>

#include "reminders/scheduler/TodoReminderFormat.h"

namespace quillon {

SystemTodoReminderTransport::SystemTodoReminderTransport(NotificationCenter& center, const Clock& clock,
                                                         DiagnosticLog& diagnostics)
    : center_(center), clock_(clock), diagnostics_(diagnostics) {}

std::optional<TodoReminderRequest> SystemTodoReminderTransport::decode(const NotificationRequest& request) {
    return todoReminderFormat::decode(request);
}

void SystemTodoReminderTransport::pending(std::function<void(QList<TodoReminderRequest>)> completion) {
    center_.getPendingRequests([completion = std::move(completion)](const QList<NotificationRequest>& requests) {
        QList<TodoReminderRequest> reminders;
        for (const NotificationRequest& request : requests) {
            if (auto decoded = decode(request)) reminders.append(*decoded);
        }
        completion(reminders);
    });
}

// The caller's time is ignored in favour of `clock_`. A date already past gives a negative
// interval here, which encode raises to 1 s.
void SystemTodoReminderTransport::add(const TodoReminderRequest& request, Date,
                                      std::function<void(std::optional<Error>)> completion) {
    // The interval counts from the moment the request is built, not from when the caller looked.
    const double interval = request.reminder.date.secondsSince(clock_.now());
    const NotificationRequest notification = todoReminderFormat::encode(request, interval);
    const Date due = request.reminder.date;
    std::weak_ptr<bool> alive = alive_;
    center_.add(notification, [this, alive, due, completion = std::move(completion)](std::optional<Error> error) {
        // `this` may dangle once `alive` has expired, so that test must come before any use of a
        // member. A failed add is not logged, but its error still reaches the caller.
        if (!error && !alive.expired()) {
            // Clamped and cut to whole seconds: 12.9 s ahead is logged as 12, and a reminder that
            // is already overdue as 0.
            const double ahead = std::max(0.0, due.secondsSince(clock_.now()));
            diagnostics_.record(QStringLiteral("notification"), QStringLiteral("reminder.scheduled"), logLevel::info,
                                {{QStringLiteral("seconds_until_due"),
                                  QString::number(static_cast<qint64>(std::trunc(ahead)))}});
        }
        completion(error);
    });
}

// One identifier can belong to a waiting request or to a notification already shown, so both lists
// are cleared.
void SystemTodoReminderTransport::remove(const QStringList& identifiers) {
    center_.removePendingRequests(identifiers);
    center_.removeDeliveredNotifications(identifiers);
}

void SystemTodoReminderTransport::pruneDelivered(const QList<TodoReminderRequest>& keeping,
                                                 std::function<void()> completion) {
    QHash<QUuid, QUuid> kept;
    // Keyed by to-do: if `keeping` names the same one twice, the later revision replaces the
    // earlier.
    for (const TodoReminderRequest& request : keeping) kept.insert(request.itemID, request.reminder.revision);
    std::weak_ptr<bool> alive = alive_;
    center_.getDeliveredNotifications(
        [this, alive, kept, completion = std::move(completion)](const QList<DeliveredNotification>& delivered) {
            // Without the transport nothing is pruned, yet the completion still runs so that the
            // caller is not left waiting.
            if (alive.expired()) {
                completion();
                return;
            }
            QStringList stale;
            for (const DeliveredNotification& notification : delivered) {
                const auto reminder = decode(notification.request);
                if (!reminder) continue;
                const auto keptRevision = kept.constFind(reminder->itemID);
                // A notification stays only if its to-do is kept with this very revision. If
                // revision R2 is kept, a delivered R1 of the same to-do is stale.
                if (keptRevision != kept.constEnd() && *keptRevision == reminder->reminder.revision) continue;
                stale.append(notification.request.identifier);
            }
            center_.removeDeliveredNotifications(stale);
            completion();
        });
}

}  // namespace quillon
