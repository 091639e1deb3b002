#pragma once
// Calendar days in one time zone (the user's own by default): the interval of
// the day holding a moment, and whether two moments share a day. "Today" is
// always the day of a moment the caller passes in, never the system clock's.
#include <QTimeZone>
#include <optional>

#include "platform/foundation/Date.h"

namespace quillon {

struct DayInterval {
    Date start;  // the first moment of the day
    Date end;    // the first moment of the next day

    friend bool operator==(const DayInterval&, const DayInterval&) = default;
};

class DayCalendar {
public:
    explicit DayCalendar(QTimeZone zone = QTimeZone::systemTimeZone()) : zone_(std::move(zone)) {}

    // The day that holds `moment`; nullopt for a moment the calendar cannot place
    // (not finite, or outside the dates it handles).
    std::optional<DayInterval> dayInterval(Date moment) const;
    bool isSameDay(Date a, Date b) const;

    const QTimeZone& zone() const { return zone_; }

private:
    std::optional<QDate> localDate(Date moment) const;

    QTimeZone zone_;
};

}  // namespace quillon
