/*
 * Builds to-dos and clock sessions from a few arguments. Ids are fresh on each call, while dates
 * are fixed, so tests can tell values apart and still get repeatable times.
 */
#pragma once
// Small builders of to-do values for the panel tests.
#include <QUuid>

#include "core/todo/TodoSnapshot.h"

namespace quillon::testing {

inline TodoItem todo(const QString& title, QList<QString> subtasks = {}) {
    TodoItem item;
    item.id = QUuid::createUuid();
    item.title = title;
    item.createdAt = Date(700000000);
    for (const QString& subtask : subtasks) item.subtasks.append(TodoSubitem{QUuid::createUuid(), subtask, {}});
    return item;
}

inline ClockSession session(const QUuid& itemID, ClockMode mode, ClockPhase phase = ClockPhase::running) {
    ClockSession session;
    session.id = QUuid::createUuid();
    session.itemID = itemID;
    session.mode = mode;
    session.phase = phase;
    // Only a running session has a start date; paused and expired ones leave it empty.
    session.runStartedAt = phase == ClockPhase::running ? std::optional<Date>(Date(800000000)) : std::nullopt;
    if (mode == ClockMode::countdown) session.duration = 1500;
    return session;
}

}  // namespace quillon::testing
