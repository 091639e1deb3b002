#pragma once
// Whether the to-do panel holds an edit that a restart would lose: an in-place
// draft with text (or an input method composing into it), or an open reminder
// editor. A blank draft loses nothing, as with the motto composer.
#include "todo-panel/model/TodoPanelState.h"

namespace quillon {

bool todoPanelHoldsEdit(const TodoPanelState& state);

}  // namespace quillon
