#pragma once
// A moment in time as the data files store it: seconds (double) since
// 2001-01-01 00:00:00 UTC. Engines never read the clock; they receive a Date.
#include <QDateTime>
#include <compare>

namespace quillon {

struct Date {
    // Unix time of the reference date 2001-01-01 00:00:00 UTC.
    static constexpr double kReferenceUnix = 978307200.0;

    double seconds = 0.0;

    constexpr Date() = default;
    constexpr explicit Date(double secondsSinceReference) : seconds(secondsSinceReference) {}

    static constexpr Date fromUnix(double unixSeconds) { return Date(unixSeconds - kReferenceUnix); }
    constexpr double toUnix() const { return seconds + kReferenceUnix; }

    static Date fromDateTime(const QDateTime& dateTime);
    QDateTime toDateTime() const;  // in the machine's time zone

    constexpr Date addingSeconds(double delta) const { return Date(seconds + delta); }
    constexpr double secondsSince(Date other) const { return seconds - other.seconds; }

    friend constexpr auto operator<=>(Date, Date) = default;
    friend constexpr bool operator==(Date, Date) = default;
};

}  // namespace quillon
