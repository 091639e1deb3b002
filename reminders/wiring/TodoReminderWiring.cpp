/*
 * Connects the to-do store, the system integration and the reminder coordinator through callbacks.
 * Store changes and saves flow into the coordinator; delivery statuses flow from the integration
 * into the store's texts and then into the coordinator; answers to a notification flow from the
 * integration into the store. The callbacks are kept by other objects, so they reach this one
 * through a QPointer and do nothing once it is gone. The constructor installs them all before it
 * hands over the first list of to-dos.
 */
#include "reminders/wiring/TodoReminderWiring.h"

#include "reminders/scheduler/SystemTodoReminderTransport.h"

namespace quillon {

TodoReminderWiring::TodoReminderWiring(AppStore& store, SystemIntegration& integration, NotificationCenter& center,
                                       const Clock& clock, DiagnosticLog& diagnostics, Actions actions,
                                       QObject* parent)
    : QObject(parent), store_(store), integration_(&integration), clock_(clock), actions_(std::move(actions)) {
    auto scheduler = std::make_unique<TodoReminderScheduler>(
        std::make_unique<SystemTodoReminderTransport>(center, clock, diagnostics), clock);
    QPointer<SystemIntegration> weakIntegration(&integration);
    coordinator_ = std::make_unique<TodoReminderDeliveryCoordinator>(
        std::move(scheduler), [weakIntegration](std::function<void(AuthorizationResult)> answer) {
            // With the integration gone the request is still answered, with false, so the
            // coordinator is not left waiting for a reply.
            if (!weakIntegration) {
                answer(false);
                return;
            }
            weakIntegration->authorizeTodoReminders(std::move(answer));
        });

    QPointer<AppStore> weakStore(&store);
    coordinator_->onError = [weakStore](const std::optional<QString>& text) {
        // Writes only a text that differs from the stored one, so a repeated error causes no
        // second write. An empty optional differs from a stored text and is passed on too.
        if (weakStore && weakStore->reminderError() != text) weakStore->setReminderError(text);
    };
    QPointer<TodoReminderWiring> self(this);
    store.setRemindersDidChange([self](const QList<TodoItem>& active) {
        if (self) self->coordinator_->itemsChanged(active);
    });
    store.setReminderDidSave([self] {
        if (self) self->coordinator_->reminderSaved();
    });
    store.setOpenReminderSettings([self] {
        if (self && self->actions_.openNotificationSettings) self->actions_.openNotificationSettings();
    });
    integration.onTodoReminderAction = [self, weakStore](QUuid itemID, QUuid revision, bool snooze) {
        if (!self || !weakStore) return;
        // The store gets both kinds of answer and decides whether to accept. Only an accepted
        // answer that is not a snooze goes on to reveal the to-do, and the activation token is
        // read only then.
        const bool accepted = weakStore->handleReminderAction(itemID, revision, snooze, self->clock_.now());
        if (accepted && !snooze && self->actions_.revealToDo && self->integration_) {
            self->actions_.revealToDo(itemID, self->integration_->answerActivationToken());
        }
    };
    // Each published status, the current one first, on a later pass of the event loop.
    deliverySubscription_ = subscribe<SystemIntegration, std::optional<TodoReminderDeliveryStatus>>(
        &integration, &SystemIntegration::todoReminderDeliveryChanged, this,
        [weakIntegration] {
            return weakIntegration ? weakIntegration->todoReminderDelivery() : std::nullopt;
        },
        [self](const std::optional<TodoReminderDeliveryStatus>& status) {
            if (self) self->deliveryStatusChanged(status);
        },
        Delivery::queued);

    // Until the first status arrives the permission is unknown and nothing is scheduled.
    coordinator_->itemsChanged(store.snapshot().active);
}

void TodoReminderWiring::deliveryStatusChanged(const std::optional<TodoReminderDeliveryStatus>& status) {
    // No status means no warning and no advice, so texts left by an earlier status are cleared.
    const std::optional<QString> warning = status ? status->warning() : std::nullopt;
    const std::optional<QString> advice = status ? status->advice() : std::nullopt;
    if (store_.reminderDeliveryWarning() != warning) store_.setReminderDeliveryWarning(warning);
    if (store_.reminderDeliveryAdvice() != advice) store_.setReminderDeliveryAdvice(advice);
    // The coordinator gets the status even when neither text changed.
    coordinator_->deliveryStatusChanged(status);
}

void TodoReminderWiring::applicationDidBecomeActive() {
    if (integration_ && integration_->runsFromBundle()) integration_->refreshTodoReminderDelivery();
}

void TodoReminderWiring::machineDidWake() {
    // The tick comes first, so the snapshot handed to the coordinator is the store's state after
    // it.
    store_.tick(clock_.now());
    coordinator_->machineDidWake(store_.snapshot().active);
}

}  // namespace quillon
