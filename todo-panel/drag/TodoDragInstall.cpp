/*
 * Builds the drag feature as a child of the panel view and, when given a list page, hands it a
 * link to that page.
 */
#include "todo-panel/drag/TodoDragInstall.h"

#include "todo-panel/drag/TodoDragFeature.h"
#include "todo-panel/drag/TodoListDragLink.h"
#include "todo-panel/frame/PopoverView.h"

namespace quillon {

TodoDragFeature& installTodoDrag(PopoverView& view, TimerSource& timers, TodoListPage* page) {
    auto* feature = new TodoDragFeature(view, {&timers, nullptr, nullptr}, &view);
    if (page) feature->setList(new TodoListDragLink(*page, view, *feature));
    return *feature;
}

}  // namespace quillon
