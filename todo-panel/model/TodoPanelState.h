#pragma once
// Everything the to-do panel keeps for itself while it lives (the panel window
// holds one panel for the whole run, so this survives closing and reopening):
// the page, the open question, the parked action, the sort mode, the expansion,
// the in-place draft, the countdown choice and the drag in progress. The to-do
// state itself lives in the store; nothing here is saved.
#include <QPointF>
#include <QString>
#include <QUuid>
#include <optional>

#include "todo-panel/model/Draft.h"
#include "todo-panel/model/PendingAction.h"
#include "todo-panel/model/PopoverPage.h"
#include "todo-panel/model/TodoCountdownSelection.h"
#include "todo-panel/model/TodoExpansion.h"
#include "todo-panel/model/TodoPanelDrag.h"
#include "todo-panel/model/TodoReminderEditorTarget.h"
#include "todo-panel/model/TodoTimerConfirmation.h"

namespace quillon {

struct TodoPanelState {
    PopoverPage page;
    std::optional<TodoReminderEditorTarget> reminderEditor;
    std::optional<TodoTimerConfirmation> timerConfirmation;  // the timer question on screen
    bool isSorting = false;
    TodoExpansionState expansion;

    std::optional<Draft> draft;
    QUuid draftID = QUuid::createUuid();  // a fresh value rebuilds the inline editor
    QString draftText;
    std::optional<QString> draftComposition;
    std::optional<QPointF> draftClickLocation;

    std::optional<PendingAction> pending;
    TodoCountdownSelection countdownSelection;

    std::optional<TodoPanelDrag> drag;
    bool dragCancelled = false;  // cancelled with Escape: its end commits nothing
    bool dragIsSettling = false;

    bool dragInProgress() const { return drag.has_value(); }
};

}  // namespace quillon
