#include "platform/foundation/Date.h"

#include <algorithm>
#include <cmath>

namespace quillon {

Date Date::fromDateTime(const QDateTime& dateTime) {
    return Date::fromUnix(static_cast<double>(dateTime.toMSecsSinceEpoch()) / 1000.0);
}

QDateTime Date::toDateTime() const {
    // Stored dates come from files; keep absurd values (1e300, NaN) inside what
    // QDateTime can hold instead of converting out of range.
    constexpr double kLimitMs = 8.0e15;  // about 253,000 years either side of 1970
    double ms = std::round(toUnix() * 1000.0);
    if (std::isnan(ms)) ms = 0.0;
    ms = std::clamp(ms, -kLimitMs, kLimitMs);
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(ms));
}

}  // namespace quillon
