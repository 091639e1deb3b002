#pragma once
// What one press of Escape does in the to-do panel: it ends the innermost open
// activity, one per press, and closes the panel only when nothing is left open.
#include "todo-panel/model/PopoverPage.h"

namespace quillon {

enum class TodoEscapeStep {
    dismissTimerAlert,    // the timer question is answered "取消"
    closeReminderEditor,
    cancelDrag,           // the drag lands back where it started, nothing moves
    dismissConfirmation,  // the parked action is dropped
    cancelDraft,          // the in-place editor closes without saving
    endSorting,
    leaveArchive,         // back to the list
    leaveCountdownSetup,  // back to the list; a running timer keeps running
    closePanel,
};

struct TodoEscapeContext {
    bool timerAlertShown = false;
    bool reminderEditorOpen = false;
    bool dragInProgress = false;  // a to-do or a subtask is being dragged
    bool confirmationPending = false;
    bool draftOpen = false;
    bool isSorting = false;
    PopoverPage page;
};

TodoEscapeStep escapeStep(const TodoEscapeContext& context);

}  // namespace quillon
