#pragma once
// Reminder dates are whole minutes: the store floors every date it stores and
// compares due dates at minute precision.
#include <QList>

#include "core/todo/TodoSnapshot.h"
#include "platform/foundation/Date.h"

namespace quillon {

// The start of the minute of `date` (10:31:59.9 → 10:31:00), on the Unix minute grid.
Date floorToMinute(Date date);

// The open to-dos whose reminder is due at `now` (its minute has begun), earliest
// reminder first; equal dates keep the order of `active`.
QList<TodoItem> dueReminders(const TodoSnapshot& snapshot, Date now);

}  // namespace quillon
