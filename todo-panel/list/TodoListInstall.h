#pragma once
// Puts the to-do list into the panel view: the list page and the two first-task screens
// go into the view's slots, over a list host made on the view's controller. The
// application delegate calls this once when it builds the to-do panel.
#include "todo-panel/list/TodoPanelListHost.h"

namespace quillon {

class PopoverView;
class TodoFirstTaskPages;
class TodoListPage;

struct TodoListParts {
    TodoPanelListHost* host = nullptr;  // owned by the view
    TodoListPage* page = nullptr;       // in the view's list slot
    TodoFirstTaskPages* firstTask = nullptr;  // owned by the view; its screens are in the view's slots
};

TodoListParts installTodoList(PopoverView& view, const TodoTextMeasure& measure, TodoPanelListHost::Links links);

}  // namespace quillon
