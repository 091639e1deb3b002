/*
 * Builds the callbacks that carry the panel's requests to its host, and works out the opening
 * height from the store's state. Each callback holds its own copy of one liveness check, so the
 * set can outlast the owner. Both height callbacks store the new height before they ask the window
 * to follow it.
 */
#include "todo-panel/frame/TodoPanelShellLink.h"

#include "todo-panel/heights/QtTodoTextMeasure.h"

namespace quillon {

TodoPanelController::Callbacks todoPanelCallbacks(QObject* owner, TodoPanelHost* host) {
    const QPointer<QObject> guard(owner);
    // Runs at each call, not once at wiring: QPointer turns null when the owner is destroyed,
    // which keeps the raw `host` pointer from being used afterwards. The host must therefore live
    // as long as the owner.
    auto alive = [guard, host] { return guard && host ? host : nullptr; };
    TodoPanelController::Callbacks callbacks;
    callbacks.openSettings = [alive] {
        if (auto* h = alive()) h->openTodoSettings();
    };
    callbacks.closePopover = [alive] {
        if (auto* h = alive()) h->closeTodoPanel();
    };
    callbacks.onHeightChange = [alive](double height) {
        if (auto* h = alive()) {
            h->setTodoHeight(height);
            h->applyTodoPanelSize();
        }
    };
    callbacks.onContentResize = [alive](double height, bool reduceMotion) {
        if (auto* h = alive()) {
            h->setTodoHeight(height);
            h->resizeTodoPanelForContentChange(reduceMotion);
        }
    };
    callbacks.onContentTransition = [alive](bool reduced, std::function<void()> change) {
        // The panel relies on the change having been made when this returns, delegate or not.
        if (auto* h = alive()) h->setTodoContentMotionReduced(reduced);
        if (change) change();
    };
    return callbacks;
}

double todoPanelInitialHeight(const AppStore& store, double maximumHeight) {
    return TodoPanelHeights::initialHeight(store.snapshot(), store.preferences().subtaskExpansion,
                                           store.storageError(), store.reminderError(), maximumHeight,
                                           QtTodoTextMeasure::shared(),
                                           TodoPanelHeights::deliveryNotice(store.reminderDeliveryWarning(),
                                                                            store.reminderDeliveryAdvice()));
}

}  // namespace quillon
