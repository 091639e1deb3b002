/*
 * Runs the accessibility installation at construction and passes each redraw on only while an
 * accessible object is attached.
 */
#include "todo-panel/list/TodoListRows.h"

#include "todo-panel/list/TodoListAccessible.h"

namespace quillon {

TodoListRows::TodoListRows(TodoListPage& page) : page_(page) {
    setObjectName(QStringLiteral("todo-list-rows"));
    TodoListAccessible::install();
}

void TodoListRows::listChanged() {
    if (accessible_) accessible_->listChanged();
}

}  // namespace quillon
