/*
 * Decides two small gaps in the list from plain values: a fixed one under the last to-do, and one
 * that grows out of how many lines the last subtask wraps to.
 */
#include "todo-panel/heights/TodoListSpacing.h"

#include <algorithm>

#include "todo-panel/typography/TodoSubtaskTypography.h"

namespace quillon::TodoListSpacing {

double footerClearance(const TodoItem* last, const std::optional<QUuid>& selectedID, const QSet<QUuid>& expanded,
                       const std::optional<QUuid>& timerItemID) {
    if (!last || !last->reminder) return 0;
    if (selectedID == last->id) return 0;
    if (expanded.contains(last->id)) return 0;
    if (timerItemID == last->id) return 0;
    return kFooterClearance;
}

double addActionClearance(const std::optional<QString>& lastTitle, bool current, const TodoTextMeasure& measure) {
    if (!lastTitle) return 0;
    // An empty title still counts as one line, so the line count handed on is at least 1.
    const int lines =
        std::max(measure.lines(*lastTitle, kSubtaskWidth, TodoSubtaskTypography::style(current)).withCaretLine(), 1);
    return TodoSubtaskTypography::addActionClearance(lines, current);
}

}  // namespace quillon::TodoListSpacing
