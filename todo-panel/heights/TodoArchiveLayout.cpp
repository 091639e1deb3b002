/*
 * Computes the archive page's height from the number of to-dos and how they split between today
 * and earlier, without building a view.
 */
#include "todo-panel/heights/TodoArchiveLayout.h"

#include <algorithm>

#include "todo-panel/model/TodoArchiveSections.h"

namespace quillon::TodoArchiveLayout {

double contentHeight(const QList<TodoItem>& items, Date now) {
    if (items.isEmpty()) return 130;
    const qsizetype today = std::count_if(items.begin(), items.end(), [now](const TodoItem& item) {
        return TodoArchiveSections::completedToday(item, now);
    });
    // Two sections only when both have rows. Three to-dos, one from today: 30 + 132 + 60 + 28.5 =
    // 250.5; all from today: 30 + 132 + 30 = 192.
    const int sections = (today > 0 && today < items.size()) ? 2 : 1;
    return 30 + 44.0 * double(items.size()) + 30.0 * sections + 28.5 * (sections - 1);
}

}  // namespace quillon::TodoArchiveLayout
