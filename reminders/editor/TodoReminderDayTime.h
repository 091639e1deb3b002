#pragma once
// Placing a time of day on a day for the reminder editor's calendar page, in a
// time zone: where the time does not exist on that day (a daylight-saving gap)
// the first moment after the gap is taken, and where it comes twice (the clocks
// are set back) its first occurrence.
#include <QTimeZone>
#include <optional>

#include "platform/foundation/Date.h"

namespace quillon::TodoReminderDayTime {

struct TimeOfDay {
    int hour = 9;
    int minute = 0;
};

// The hour and minute of `date` in `zone`.
TimeOfDay timeOfDay(Date date, const QTimeZone& zone);
// `hour`:`minute`:00 on the day of `day` (in `zone`); none when it cannot be placed.
std::optional<Date> onDay(Date day, TimeOfDay time, const QTimeZone& zone);

}  // namespace quillon::TodoReminderDayTime
