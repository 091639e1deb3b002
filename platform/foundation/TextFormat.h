#pragma once
// Text forms shared by the log, the diagnostics and the stored files.
#include <QString>
#include <string>

#include "platform/foundation/Date.h"

namespace quillon {

// Shortest decimal text that reads back to exactly `value`, always with a
// fraction part: 1500 -> "1500.0", 0.1 -> "0.1". Non-finite values give "nan"/"inf"/"-inf".
std::string shortestDecimal(double value);

// ISO 8601 internet date-time in the machine's time zone with milliseconds and a
// numeric offset ("2026-12-16T07:47:02.123+01:00", "Z" when the offset is zero).
QString iso8601WithFraction(Date date);

}  // namespace quillon
