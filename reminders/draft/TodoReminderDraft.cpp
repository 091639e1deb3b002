#include "reminders/draft/TodoReminderDraft.h"

#include "core/store/ReminderDates.h"

namespace quillon {

namespace {

constexpr double kDefaultMinutes = 10;

}  // namespace

TodoReminderDraft::TodoReminderDraft(const std::optional<TodoReminder>& reminder, Date now) : minutes_(kDefaultMinutes) {
    if (!reminder) {
        purpose_ = TodoReminderPurpose::add;
        customDate = floorToMinute(now.addingSeconds(kDefaultMinutes * 60));
    } else {
        const Date floored = floorToMinute(reminder->date);
        // A reminder is due during its whole minute.
        purpose_ = floored <= now ? TodoReminderPurpose::snooze : TodoReminderPurpose::edit;
        customDate = floored;
    }
    showingCalendar = purpose_ == TodoReminderPurpose::edit;
    calendarNeedsQuickDate = purpose_ != TodoReminderPurpose::edit;
}

void TodoReminderDraft::setMinutes(double minutes) {
    // `!=` is true for a NaN on either side, as wanted.
    if (minutes != minutes_) calendarNeedsQuickDate = true;
    minutes_ = minutes;
}

}  // namespace quillon
