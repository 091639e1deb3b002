#pragma once
// The message shown while a subtask is pulled beyond its own to-do's subtasks.
#include <QString>

namespace quillon {

inline QString todoSortBoundaryMessage(const QString& parentTitle) {
    return QStringLiteral("仅限当前待办内排序：") + parentTitle;
}

}  // namespace quillon
