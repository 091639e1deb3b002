/*
 * Splits the archive in one pass, so both groups keep the incoming order.
 */
#include "todo-panel/model/TodoArchiveSections.h"

namespace quillon {

bool TodoArchiveSections::completedToday(const TodoItem& item, Date now) {
    if (!item.completedAt) return false;
    // Calendar days are compared, not elapsed hours: completed at 23:50, a to-do is "earlier" by
    // 00:10.
    return item.completedAt->toDateTime().date() == now.toDateTime().date();
}

TodoArchiveSections TodoArchiveSections::of(const QList<TodoItem>& archived, Date now) {
    TodoArchiveSections sections;
    for (const TodoItem& item : archived) {
        (completedToday(item, now) ? sections.today : sections.earlier).append(item);
    }
    return sections;
}

}  // namespace quillon
