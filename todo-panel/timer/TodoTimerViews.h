#pragma once
// The timer views the list's to-do cards place, already wired to the panel: the
// running-timer card follows the store's session and clock and sends its buttons
// to the panel; the countdown set-up edits the panel's countdown choice and starts
// through the panel's timer entry point.
#include <QUuid>

class QWidget;

namespace quillon {

class TodoCountdownSetupView;
class TodoPanelController;
class TodoTimerCard;

namespace TodoTimerViews {

// Shows the store's session (the card belongs on the card of the timed to-do).
TodoTimerCard* makeTimerCard(TodoPanelController& controller, QWidget* parent);
// The set-up of the countdown page of `itemID`.
TodoCountdownSetupView* makeCountdownSetup(TodoPanelController& controller, const QUuid& itemID, QWidget* parent);

}  // namespace TodoTimerViews

}  // namespace quillon
