#include "reminders/editor/TodoReminderDayTime.h"

namespace quillon::TodoReminderDayTime {

namespace {

// The moment the clocks of `zone` jump forward on `date`, if they do.
std::optional<Date> gapEnd(QDate date, const QTimeZone& zone) {
    QDateTime cursor = date.startOfDay(zone);
    for (int i = 0; i < 4 && cursor.isValid(); ++i) {
        const QTimeZone::OffsetData transition = zone.nextTransition(cursor);
        if (!transition.atUtc.isValid() || transition.atUtc.toTimeZone(zone).date() > date) break;
        if (transition.offsetFromUtc > zone.offsetFromUtc(transition.atUtc.addSecs(-1))) {
            return Date::fromDateTime(transition.atUtc);
        }
        cursor = transition.atUtc;
    }
    return std::nullopt;
}

}  // namespace

TimeOfDay timeOfDay(Date date, const QTimeZone& zone) {
    const QTime time = date.toDateTime().toTimeZone(zone).time();
    if (!time.isValid()) return {};
    return {time.hour(), time.minute()};
}

std::optional<Date> onDay(Date day, TimeOfDay time, const QTimeZone& zone) {
    const QDate date = day.toDateTime().toTimeZone(zone).date();
    const QTime wanted(time.hour, time.minute);
    if (!date.isValid() || !wanted.isValid()) return std::nullopt;
    const QDateTime placed(date, wanted, zone);
    if (placed.isValid() && placed.date() == date && placed.time() == wanted) return Date::fromDateTime(placed);
    // The time falls into a gap where the clocks jump forward: the first existing
    // moment after it is the jump itself.
    return gapEnd(date, zone);
}

}  // namespace quillon::TodoReminderDayTime
