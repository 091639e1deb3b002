/*
 * Reports an edit from the reminder editor or the draft; even an empty composition counts.
 */
#include "todo-panel/model/TodoPanelEditing.h"

namespace quillon {

bool todoPanelHoldsEdit(const TodoPanelState& state) {
    if (state.reminderEditor) return true;
    if (!state.draft) return false;
    return state.draftComposition.has_value() || !state.draftText.trimmed().isEmpty();
}

}  // namespace quillon
