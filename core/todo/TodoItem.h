#pragma once
// One to-do: its title, subtasks and optional reminder. Open while
// `completedAt` is absent (it then lives in the snapshot's `active` list),
// completed once it is set (then it lives in `archived`).
#include <QList>
#include <QString>
#include <QUuid>
#include <optional>

#include "core/todo/TodoReminder.h"
#include "core/todo/TodoSubitem.h"
#include "platform/foundation/Date.h"

namespace quillon {

struct TodoItem {
    QUuid id;
    QString title;
    QList<TodoSubitem> subtasks;
    Date createdAt;
    std::optional<Date> completedAt;
    std::optional<TodoReminder> reminder;

    friend bool operator==(const TodoItem&, const TodoItem&) = default;
};

}  // namespace quillon
