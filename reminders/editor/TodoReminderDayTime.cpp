#include "reminders/editor/TodoReminderDayTime.h"

#include <set>

namespace quillon::TodoReminderDayTime {

namespace {

// The moment the clocks of `zone` jump forward over the local time `time` on `date`,
// if they do. The transitions are searched around the wall-clock reading rather than
// from the start of the day: where the clocks jump at midnight the day itself begins
// after the jump.
std::optional<Date> gapEnd(QDate date, QTime time, const QTimeZone& zone) {
    const QDateTime wall(date, time, Qt::UTC);
    for (const QTimeZone::OffsetData& transition : zone.transitions(wall.addDays(-2), wall.addDays(2))) {
        const int before = zone.offsetFromUtc(transition.atUtc.addSecs(-1));
        if (transition.offsetFromUtc <= before) continue;  // clocks set back: no gap
        // The local readings the jump skips: from the old offset's up to the new one's.
        const QDateTime skippedFrom = transition.atUtc.toUTC().addSecs(before);
        const QDateTime skippedTo = transition.atUtc.toUTC().addSecs(transition.offsetFromUtc);
        if (skippedFrom <= wall && wall < skippedTo) return Date::fromDateTime(transition.atUtc);
    }
    return std::nullopt;
}

// The earliest moment whose local time in `zone` is `time` on `date`. Where the clocks
// are set back the same local time comes twice; a reminder for it is wanted the first
// time (Qt's own placement takes the later offset).
std::optional<Date> firstOccurrence(QDate date, QTime time, const QTimeZone& zone) {
    // The wall-clock reading, counted as if it were UTC; each offset in force around
    // that day turns it into one candidate moment.
    const QDateTime wall(date, time, Qt::UTC);
    std::set<int> offsets{zone.offsetFromUtc(wall.addDays(-2)), zone.offsetFromUtc(wall.addDays(2))};
    for (const QTimeZone::OffsetData& transition : zone.transitions(wall.addDays(-2), wall.addDays(2))) {
        offsets.insert(transition.offsetFromUtc);
    }
    std::optional<QDateTime> earliest;
    for (const int offset : offsets) {
        const QDateTime candidate = wall.addSecs(-offset);
        if (zone.offsetFromUtc(candidate) != offset) continue;  // that offset is not in force then
        if (!earliest || candidate < *earliest) earliest = candidate;
    }
    if (!earliest) return std::nullopt;
    return Date::fromDateTime(*earliest);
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
    if (const auto first = firstOccurrence(date, wanted, zone)) return first;
    // The time falls into a gap where the clocks jump forward: the first existing
    // moment after it is the jump itself.
    return gapEnd(date, wanted, zone);
}

}  // namespace quillon::TodoReminderDayTime
