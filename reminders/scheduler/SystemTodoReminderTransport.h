#pragma once
// The reminder scheduler's transport on the app's notification centre: writes
// and reads to-do reminder requests in their one format, and records every
// scheduled request in the event log ("notification"/"reminder.scheduled").
// Foreign requests and notifications are never read, removed or withdrawn.
#include <memory>

#include "core/log/DiagnosticLog.h"
#include "platform/foundation/Clock.h"
#include "platform/notifications/NotificationCenter.h"
#include "reminders/scheduler/TodoReminderTransport.h"

namespace quillon {

class SystemTodoReminderTransport final : public TodoReminderTransport {
public:
    // The centre, clock and log are not owned and must outlive the transport.
    SystemTodoReminderTransport(NotificationCenter& center, const Clock& clock, DiagnosticLog& diagnostics);

    void pending(std::function<void(QList<TodoReminderRequest>)> completion) override;
    void add(const TodoReminderRequest& request, Date now,
             std::function<void(std::optional<Error>)> completion) override;
    void remove(const QStringList& identifiers) override;
    void pruneDelivered(const QList<TodoReminderRequest>& keeping, std::function<void()> completion) override;
    void beginChanges() override { center_.beginChanges(); }
    void endChanges() override { center_.endChanges(); }

    static std::optional<TodoReminderRequest> decode(const NotificationRequest& request);

private:
    NotificationCenter& center_;
    const Clock& clock_;
    DiagnosticLog& diagnostics_;
    // Answers that arrive after the transport is gone still reach their caller, but touch nothing here.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace quillon
