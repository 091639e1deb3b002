#pragma once
// What the reminder scheduler needs of the notification centre. Completions run
// on the main thread, each exactly once.
#include <QList>
#include <QStringList>
#include <functional>
#include <optional>

#include "platform/foundation/Date.h"
#include "platform/foundation/Error.h"
#include "reminders/scheduler/TodoReminderRequest.h"

namespace quillon {

class TodoReminderTransport {
public:
    virtual ~TodoReminderTransport() = default;

    // The pending requests that are to-do reminders, decoded, in the centre's order.
    virtual void pending(std::function<void(QList<TodoReminderRequest>)> completion) = 0;
    // Schedules one request; `now` is when the caller found its date ahead. A pending
    // request with the same identifier is replaced.
    virtual void add(const TodoReminderRequest& request, Date now,
                     std::function<void(std::optional<Error>)> completion) = 0;
    // Removes the pending requests and the delivered notifications with these identifiers.
    virtual void remove(const QStringList& identifiers) = 0;
    // Withdraws delivered to-do reminders whose to-do is not kept or whose revision differs.
    virtual void pruneDelivered(const QList<TodoReminderRequest>& keeping, std::function<void()> completion) = 0;
    // The changes made between these two calls are one batch, recorded by the centre once.
    virtual void beginChanges() {}
    virtual void endChanges() {}
};

}  // namespace quillon
