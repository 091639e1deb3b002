#pragma once
// Small builders for to-do snapshots with readable, fixed identifiers.
#include <QList>
#include <QString>
#include <QUuid>
#include <initializer_list>

#include "core/todo/TodoSnapshot.h"

namespace quillon::test {

// A fixed UUID for a one-letter name: 'A' → 00000041-0000-0000-0000-000000000000.
inline QUuid idOf(char name) { return QUuid(static_cast<uint>(name), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0); }

inline TodoItem item(char name, Date createdAt = Date(100)) {
    TodoItem item;
    item.id = idOf(name);
    item.title = QString(QLatin1Char(name));
    item.createdAt = createdAt;
    return item;
}

inline TodoItem archivedItem(char name, Date completedAt = Date(200)) {
    TodoItem archived = item(name);
    archived.completedAt = completedAt;
    return archived;
}

inline TodoSubitem subitem(char name) { return TodoSubitem{idOf(name), QString(QLatin1Char(name)), std::nullopt}; }

// Open items named by the letters of `names`, in order.
inline QList<TodoItem> items(const char* names) {
    QList<TodoItem> list;
    for (const char* c = names; *c; ++c) list.append(item(*c));
    return list;
}

// The one-letter names of `list`, in order ("ABC").
inline QString namesOf(const QList<TodoItem>& list) {
    QString names;
    for (const TodoItem& entry : list) names += entry.title;
    return names;
}

inline QString subtaskNamesOf(const TodoItem& entry) {
    QString names;
    for (const TodoSubitem& subtask : entry.subtasks) names += subtask.title;
    return names;
}

}  // namespace quillon::test
