#pragma once
// Two clearances the list rows use for their own paddings and the height model
// adds: the room under the last to-do of the list, and the room under a to-do's
// last subtask before its add-subtask row.
#include <QSet>
#include <QString>
#include <QUuid>
#include <optional>

#include "core/todo/TodoItem.h"
#include "todo-panel/heights/TodoTextMeasure.h"

namespace quillon::TodoListSpacing {

inline constexpr double kFooterClearance = 5;
inline constexpr double kSubtaskWidth = 223;

// 5 for a last to-do with a reminder that is neither selected, expanded nor timed; else 0.
double footerClearance(const TodoItem* last, const std::optional<QUuid>& selectedID, const QSet<QUuid>& expanded,
                       const std::optional<QUuid>& timerItemID);

// 0 without a last subtask or for a one-line one; the row's top inset when it wraps.
double addActionClearance(const std::optional<QString>& lastTitle, bool current, const TodoTextMeasure& measure);

}  // namespace quillon::TodoListSpacing
