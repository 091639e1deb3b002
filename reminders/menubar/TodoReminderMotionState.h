#pragma once
// Whether the reminder mark in the menu bar animates, and which run it is. The due
// identities are the revisions of the due reminders plus an expired countdown's
// session; the user silences all of them at once (stopping the ringing alert), and
// a silenced identity stays silent for as long as it stays due. Each run has a
// fresh identity: a newly due item restarts the animation, one that goes away does
// not. A plain value, updated in place on every redraw of the status items.
#include <QList>
#include <QSet>
#include <QUuid>
#include <optional>

#include "core/todo/ClockSession.h"
#include "core/todo/TodoItem.h"

namespace quillon {

struct TodoReminderMotionState {
    QSet<QUuid> current;         // due now
    QSet<QUuid> dismissed;       // silenced, and still due
    std::optional<QUuid> id;     // the running animation; absent when nothing animates

    // `pending`: the to-dos whose reminders are due; `session`: the to-do timer.
    void update(const QList<TodoItem>& pending, const std::optional<ClockSession>& session);
    // Silences everything due now and ends the run.
    void silence();
    bool isAnimating() const { return id.has_value(); }
};

}  // namespace quillon
