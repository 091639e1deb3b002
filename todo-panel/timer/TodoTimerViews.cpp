/*
 * Builds two timer widgets and ties each to the controller in both directions: user actions go out
 * through callbacks, and changes come back through signals that refill the view. The callbacks
 * hold the controller by reference, so it must outlive their use.
 */
#include "todo-panel/timer/TodoTimerViews.h"

#include "todo-panel/frame/TodoPanelController.h"
#include "todo-panel/timer/TodoCountdownSetupView.h"
#include "todo-panel/timer/TodoTimerCard.h"

namespace quillon::TodoTimerViews {

TodoTimerCard* makeTimerCard(TodoPanelController& controller, QWidget* parent) {
    auto* card = new TodoTimerCard({[&controller] { controller.pauseTimer(); },
                                    [&controller] { controller.resumeTimer(); },
                                    [&controller] { controller.stopTimer(); }},
                                   parent);
    AppStore& store = controller.store();
    auto refresh = [card, &store] {
        // Without a session there is nothing to pass on, so the card keeps what it last displayed.
        if (const auto& session = store.snapshot().session) card->display(*session, store.clock().now());
    };
    // With the card as context object, the connection ends when the card is destroyed, so
    // `refresh` never runs on a dangling pointer.
    QObject::connect(&store.clock(), &TodoClock::nowChanged, card, refresh);
    QObject::connect(&store, &AppStore::snapshotChanged, card, refresh);
    // Fills the card now instead of at the next tick or snapshot.
    refresh();
    return card;
}

TodoCountdownSetupView* makeCountdownSetup(TodoPanelController& controller, const QUuid& itemID, QWidget* parent) {
    // The start callback copies `itemID`, because the caller's reference may be gone when the user
    // presses start.
    auto* view = new TodoCountdownSetupView(
        {[&controller](const TodoCountdownSelection& selection) { controller.setCountdownSelection(selection); },
         [&controller] { controller.cancelCountdownSetup(); },
         [&controller, itemID](int minutes) { controller.startCountdown(itemID, minutes); }},
        parent);
    view->setSelection(controller.state().countdownSelection);
    QObject::connect(&controller, &TodoPanelController::stateChanged, view,
                     [view, &controller] { view->setSelection(controller.state().countdownSelection); });
    return view;
}

}  // namespace quillon::TodoTimerViews
