#include "platform/foundation/Date.h"

#include <cmath>

namespace quillon {

Date Date::fromDateTime(const QDateTime& dateTime) {
    return Date::fromUnix(static_cast<double>(dateTime.toMSecsSinceEpoch()) / 1000.0);
}

QDateTime Date::toDateTime() const {
    const double ms = std::round(toUnix() * 1000.0);
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(ms));
}

}  // namespace quillon
