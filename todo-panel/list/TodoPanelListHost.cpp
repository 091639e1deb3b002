/*
 * Adapts the panel's controller to the interface the list is written against. Reads and edits go
 * straight through to the controller, so the host keeps no copy of the panel's state. Content
 * transitions and reminder wording come from the optional functions in the links, and timer
 * widgets are built by the frame's own factories. A state change in the controller reaches the
 * list through the connection made at construction.
 */
#include "todo-panel/list/TodoPanelListHost.h"

#include "todo-panel/frame/TodoPanelController.h"
#include "todo-panel/timer/TodoCountdownSetupView.h"
#include "todo-panel/timer/TodoTimerCard.h"
#include "todo-panel/timer/TodoTimerViews.h"

namespace quillon {

// The controller and the text measure are held by reference, so both must outlive this host.
TodoPanelListHost::TodoPanelListHost(TodoPanelController& controller, const TodoTextMeasure& measure, Links links,
                                     QObject* parent)
    : TodoListHost(parent), controller_(controller), measure_(measure), links_(std::move(links)) {
    connect(&controller_, &TodoPanelController::stateChanged, this, &TodoListHost::stateChanged);
}

AppStore& TodoPanelListHost::store() const { return controller_.store(); }
const TodoPanelState& TodoPanelListHost::state() const { return controller_.state(); }
QSet<QUuid> TodoPanelListHost::effectiveExpanded() const { return controller_.effectiveExpanded(); }
TodoPanelHeightInputs TodoPanelListHost::heightInputs() const { return controller_.heightInputs(); }
bool TodoPanelListHost::reduceMotion() const { return controller_.reduceMotion(); }
double TodoPanelListHost::maximumHeight() const { return controller_.maximumHeight(); }

void TodoPanelListHost::inContentTransition(const std::function<void()>& change) {
    // Without a link the change has already run when this returns; with one, the link receives it
    // and governs how it is run.
    if (links_.onContentTransition) {
        links_.onContentTransition(controller_.reduceMotion(), change);
    } else {
        change();
    }
}

void TodoPanelListHost::beginDraft(const Draft& draft, const QString& existing, std::optional<QPointF> clickLocation) {
    controller_.beginDraft(draft, existing, clickLocation);
}
void TodoPanelListHost::setDraftText(const QString& text) { controller_.setDraftText(text); }
void TodoPanelListHost::setDraftComposition(const std::optional<QString>& composition) {
    controller_.setDraftComposition(composition);
}
void TodoPanelListHost::submitDraft() { controller_.submitDraft(); }
void TodoPanelListHost::cancelDraft() { controller_.cancelDraft(); }
void TodoPanelListHost::commitPendingCreation() { controller_.commitPendingCreation(); }
void TodoPanelListHost::toggleExpansion(const QUuid& itemID) { controller_.toggleExpansion(itemID); }
void TodoPanelListHost::addSubtaskFromMenu(const QUuid& itemID) { controller_.addSubtaskFromMenu(itemID); }
void TodoPanelListHost::setPending(const PendingAction& action) { controller_.setPending(action); }
void TodoPanelListHost::requestTimer(const TodoTimerIntent& intent) { controller_.requestTimer(intent); }
void TodoPanelListHost::openReminderEditor(const QUuid& itemID) { controller_.openReminderEditor(itemID); }

QWidget* TodoPanelListHost::makeTimerArea(const QUuid& itemID, QWidget* parent) {
    const TodoSnapshot& snapshot = controller_.store().snapshot();
    // The session is tested before the page, so a to-do being timed gets its timer card even while
    // the page is still its countdown set-up. A to-do matching neither has no timer area, and the
    // caller must accept null.
    if (snapshot.session && snapshot.session->itemID == itemID) return TodoTimerViews::makeTimerCard(controller_, parent);
    if (controller_.state().page == PopoverPage::duration(itemID)) {
        return TodoTimerViews::makeCountdownSetup(controller_, itemID, parent);
    }
    return nullptr;
}

void TodoPanelListHost::refreshTimerArea(QWidget*, const QUuid&) {
    // The frame's timer views follow the store's session and clock themselves.
}

QString TodoPanelListHost::reminderText(const TodoReminder& reminder, Date now) const {
    // An absent link gives an empty text, since calling an empty std::function would throw.
    return links_.reminderText ? links_.reminderText(reminder, now) : QString();
}

}  // namespace quillon
