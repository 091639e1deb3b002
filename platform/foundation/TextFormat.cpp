/*
 * Renders doubles and dates as text through two independent functions that keep no state.
 */
#include "platform/foundation/TextFormat.h"

#include <charconv>
#include <cmath>

namespace quillon {

std::string shortestDecimal(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    // A whole number comes out bare, so 1500 becomes 1500.0; 1e+23 already has its e, and a suffix
    // would spoil the exponent.
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

QString iso8601WithFraction(Date date) {
    const QDateTime local = date.toDateTime().toLocalTime();
    const int offset = local.offsetFromUtc();
    QString text = local.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz"));
    if (offset == 0) return text + QLatin1Char('Z');
    // The sign is written apart, so both parts divide a positive count: -12600 seconds gives 210
    // minutes, then -03:30.
    const int magnitude = std::abs(offset) / 60;
    text += offset < 0 ? QLatin1Char('-') : QLatin1Char('+');
    text += QStringLiteral("%1:%2").arg(magnitude / 60, 2, 10, QLatin1Char('0')).arg(magnitude % 60, 2, 10, QLatin1Char('0'));
    return text;
}

}  // namespace quillon
