/*
 * Picks a single step for an Escape press by testing the open activities in a fixed order; it
 * changes nothing itself, so the caller must carry the step out.
 */
#include "todo-panel/model/TodoEscapeStep.h"

namespace quillon {

TodoEscapeStep escapeStep(const TodoEscapeContext& context) {
    // The timer question is modal over the whole panel, so it takes the key first.
    if (context.timerAlertShown) return TodoEscapeStep::dismissTimerAlert;
    if (context.reminderEditorOpen) return TodoEscapeStep::closeReminderEditor;
    if (context.dragInProgress) return TodoEscapeStep::cancelDrag;
    if (context.confirmationPending) return TodoEscapeStep::dismissConfirmation;
    if (context.draftOpen) return TodoEscapeStep::cancelDraft;
    // The page matters only once every flag above is clear: with a draft open while sorting, the
    // draft goes first.
    switch (context.page.kind) {
    case PopoverPage::Kind::list:
        return context.isSorting ? TodoEscapeStep::endSorting : TodoEscapeStep::closePanel;
    case PopoverPage::Kind::archive:
        return TodoEscapeStep::leaveArchive;
    case PopoverPage::Kind::duration:
        return TodoEscapeStep::leaveCountdownSetup;
    }
    return TodoEscapeStep::closePanel;
}

}  // namespace quillon
