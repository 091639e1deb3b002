#include "pomodoro/readouts/DayCalendar.h"

#include <QDateTime>
#include <cmath>

namespace quillon {

namespace {

// Far enough to hold any real record, near enough that milliseconds fit in 64 bits.
constexpr double kLimitSeconds = 1.0e14;

}  // namespace

std::optional<QDate> DayCalendar::localDate(Date moment) const {
    if (!std::isfinite(moment.seconds) || std::fabs(moment.seconds) > kLimitSeconds) return std::nullopt;
    const auto milliseconds = static_cast<qint64>(std::floor(moment.toUnix() * 1000.0));
    const QDate date = QDateTime::fromMSecsSinceEpoch(milliseconds, zone_).date();
    if (!date.isValid()) return std::nullopt;
    return date;
}

std::optional<DayInterval> DayCalendar::dayInterval(Date moment) const {
    const auto date = localDate(moment);
    if (!date) return std::nullopt;
    // startOfDay finds the first valid moment when midnight falls in a daylight-saving gap.
    const QDateTime start = date->startOfDay(zone_);
    const QDateTime end = date->addDays(1).startOfDay(zone_);
    if (!start.isValid() || !end.isValid()) return std::nullopt;
    return DayInterval{Date::fromUnix(double(start.toMSecsSinceEpoch()) / 1000.0),
                       Date::fromUnix(double(end.toMSecsSinceEpoch()) / 1000.0)};
}

bool DayCalendar::isSameDay(Date a, Date b) const {
    const auto first = localDate(a);
    const auto second = localDate(b);
    return first && second && *first == *second;
}

}  // namespace quillon
