#pragma once
// The day grid of one month for the reminder editor's calendar page: rows of
// seven that always begin on a Monday, from the last days of the previous month
// to the first days of the next (28, 35 or 42 days), each at the start of its day.
#include <QList>
#include <QTimeZone>

#include "platform/foundation/Date.h"

namespace quillon::TodoReminderCalendar {

// The grid of the month (in `zone`) that contains `month`.
QList<Date> days(Date month, const QTimeZone& zone = QTimeZone::systemTimeZone());

}  // namespace quillon::TodoReminderCalendar
