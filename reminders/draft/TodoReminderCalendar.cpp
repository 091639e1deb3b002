#include "reminders/draft/TodoReminderCalendar.h"

#include <QDateTime>

namespace quillon::TodoReminderCalendar {

QList<Date> days(Date month, const QTimeZone& zone) {
    const QDate day = month.toDateTime().toTimeZone(zone).date();
    const QDate first(day.year(), day.month(), 1);
    if (!first.isValid()) return {};
    // Qt counts Monday as 1, so the days before the first of the month are its weekday less one.
    const int leading = first.dayOfWeek() - 1;
    const int count = first.daysInMonth();
    const int cells = (count + leading + 6) / 7 * 7;
    QList<Date> grid;
    grid.reserve(cells);
    for (int i = 0; i < cells; ++i) {
        const QDate date = first.addDays(i - leading);
        if (!date.isValid()) continue;
        // startOfDay moves a day that begins in a daylight-saving gap to its first real moment.
        const QDateTime start = date.startOfDay(zone);
        if (start.isValid()) grid.append(Date::fromDateTime(start));
    }
    return grid;
}

}  // namespace quillon::TodoReminderCalendar
