#pragma once
// What a draft editor of the list reports to the panel and asks of it. An editor speaks
// only for the draft it was made for: one that is replaced, but still being torn down,
// changes nothing of the next draft.
#include "todo-panel/drafts/TodoInputCoordinator.h"

namespace quillon {

class TodoListHost;

namespace TodoListEditorCallbacks {

TodoTitleEditorCallbacks make(TodoListHost& host);

}  // namespace TodoListEditorCallbacks

}  // namespace quillon
