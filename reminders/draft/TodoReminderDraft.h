#pragma once
// The reminder editor's working state, built from a to-do's reminder when the
// editor opens: the duration of the quick page, the moment of the calendar page,
// which page shows, and why the editor was opened. A future reminder opens on
// the calendar page at its own minute; a new or due one on the quick page with
// 10 minutes.
#include <optional>

#include "core/todo/TodoReminder.h"
#include "platform/foundation/Date.h"
#include "reminders/draft/TodoReminderPurpose.h"

namespace quillon {

class TodoReminderDraft {
public:
    TodoReminderDraft(const std::optional<TodoReminder>& reminder, Date now);

    // The quick page's duration in whole minutes, one of TodoReminderDurationScale::values().
    double minutes() const { return minutes_; }
    // A different value (a NaN counts as different) means the calendar page must be
    // recomputed from the duration before it shows.
    void setMinutes(double minutes);

    Date customDate;
    bool showingCalendar = false;
    // True while `customDate` no longer matches the quick page; the editor clears it.
    bool calendarNeedsQuickDate = false;

    TodoReminderPurpose purpose() const { return purpose_; }

private:
    double minutes_ = 10;
    TodoReminderPurpose purpose_ = TodoReminderPurpose::add;
};

}  // namespace quillon
