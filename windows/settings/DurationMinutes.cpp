/*
 * Checks the characters one by one before converting, because toLongLong alone would also accept
 * surrounding spaces.
 */
#include "windows/settings/DurationMinutes.h"

#include "preferences/Preferences.h"

namespace quillon {

std::optional<qint64> parseDurationMinutes(const QString& text) {
    qsizetype start = 0;
    if (!text.isEmpty() && (text[0] == QLatin1Char('+') || text[0] == QLatin1Char('-'))) start = 1;
    // Empty text and a lone sign both end here.
    if (start >= text.size()) return std::nullopt;
    for (qsizetype index = start; index < text.size(); ++index) {
        const QChar c = text[index];
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    }
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    if (!ok) return std::nullopt;
    // A minus sign passes the scan but fails here: "-5" converts to -5, while "+25" gives 25.
    if (value < Preferences::kMinimumMinutes || value > Preferences::kMaximumMinutes) return std::nullopt;
    return value;
}

}  // namespace quillon
