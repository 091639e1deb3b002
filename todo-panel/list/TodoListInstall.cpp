/*
 * Builds the list host first, then the page and first-task screens that work through it, and hands
 * those widgets to the view.
 */
#include "todo-panel/list/TodoListInstall.h"

#include "todo-panel/frame/PopoverView.h"
#include "todo-panel/frame/TodoQuestionCard.h"
#include "todo-panel/list/TodoFirstTaskComposer.h"
#include "todo-panel/list/TodoFirstTaskInvitation.h"
#include "todo-panel/list/TodoFirstTaskPages.h"
#include "todo-panel/list/TodoListPage.h"

namespace quillon {

TodoListParts installTodoList(PopoverView& view, const TodoTextMeasure& measure, TodoPanelListHost::Links links) {
    TodoListParts parts;
    parts.host = new TodoPanelListHost(view.controller(), measure, std::move(links), &view);
    // The page's constructor already renders from the host's state and store, so both must be
    // ready here.
    parts.page = new TodoListPage(*parts.host);
    parts.firstTask = new TodoFirstTaskPages(*parts.host, &view);
    view.setListPage(parts.page);
    view.setFirstTaskPages(parts.firstTask->invitation(), parts.firstTask->composer());
    return parts;
}

}  // namespace quillon
