/*
 * Puts reminder times on whole minutes and picks out the due ones, so a reminder counts from the
 * start of its minute.
 */
#include "core/store/ReminderDates.h"

#include <algorithm>
#include <cmath>

namespace quillon {

Date floorToMinute(Date date) { return Date::fromUnix(std::floor(date.toUnix() / 60.0) * 60.0); }

QList<TodoItem> dueReminders(const TodoSnapshot& snapshot, Date now) {
    QList<TodoItem> due;
    for (const TodoItem& item : snapshot.active) {
        if (!item.completedAt && item.reminder && floorToMinute(item.reminder->date) <= now) due.append(item);
    }
    // The filter above guarantees a reminder, so the comparison can dereference it.
    std::stable_sort(due.begin(), due.end(),
                     [](const TodoItem& a, const TodoItem& b) { return a.reminder->date < b.reminder->date; });
    return due;
}

}  // namespace quillon
