#pragma once
// The to-do reminders as the application configures them at launch, inside an
// installed bundle: one scheduler on the notification centre, fed by one
// delivery coordinator, joined to the to-do store and the system integration.
// After every saved change the store's open to-dos reach the coordinator; a saved
// reminder asks for permission when needed; each published delivery status sets
// the store's warning and advice and the permission; failures become the store's
// reminder error; answers to a delivered reminder go to the store, and a view
// answer it accepts reveals the to-do through `revealToDo`.
//
// The shell owns one for the life of the process and calls
// `applicationDidBecomeActive()` and `machineDidWake()` from its events.
// Main thread only.
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

#include "core/log/DiagnosticLog.h"
#include "core/store/AppStore.h"
#include "core/store/Subscription.h"
#include "platform/foundation/Clock.h"
#include "platform/notifications/NotificationCenter.h"
#include "reminders/delivery/TodoReminderDeliveryCoordinator.h"
#include "reminders/system/SystemIntegration.h"

namespace quillon {

class TodoReminderWiring final : public QObject {
    Q_OBJECT
public:
    struct Actions {
        // Opens the desktop's notification settings (the store's open-reminder-settings callback).
        std::function<void()> openNotificationSettings;
        // Opens the to-do panel at a to-do after an accepted view answer; the desktop's
        // activation token (may be empty) lets the window take the focus.
        std::function<void(QUuid itemID, const QString& activationToken)> revealToDo;
    };

    // Everything passed in must outlive the wiring; it replaces the store's reminder
    // callbacks and the integration's answer callback.
    TodoReminderWiring(AppStore& store, SystemIntegration& integration, NotificationCenter& center,
                       const Clock& clock, DiagnosticLog& diagnostics, Actions actions, QObject* parent = nullptr);

    // Re-reads the notification settings; a changed permission reaches the scheduler.
    void applicationDidBecomeActive();
    // Ticks the store and reconciles again even when nothing changed.
    void machineDidWake();

    TodoReminderDeliveryCoordinator& coordinator() { return *coordinator_; }

private:
    void deliveryStatusChanged(const std::optional<TodoReminderDeliveryStatus>& status);

    AppStore& store_;
    QPointer<SystemIntegration> integration_;
    const Clock& clock_;
    Actions actions_;
    std::unique_ptr<TodoReminderDeliveryCoordinator> coordinator_;
    Subscription deliverySubscription_;
};

}  // namespace quillon
