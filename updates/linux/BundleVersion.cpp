/*
 * Orders version strings by their dot-separated parts as numbers, so 1.10 ranks above 1.9; missing
 * parts count as zero, so 1.2 equals 1.2.0.
 */
#include "updates/linux/BundleVersion.h"

#include <QStringList>

namespace quillon {

namespace {

unsigned long long segmentValue(const QString& segment) {
    unsigned long long value = 0;
    for (QChar c : segment) {
        // Reading stops at the first non-digit: 12b3 gives 12, b3 gives 0.
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) break;
        const unsigned digit = c.unicode() - '0';
        // Tested before multiplying, so an oversized part saturates instead of wrapping to a small
        // value.
        if (value > (~0ULL - digit) / 10) return ~0ULL;
        value = value * 10 + digit;
    }
    return value;
}

}  // namespace

int compareBundleVersions(const QString& a, const QString& b) {
    const QStringList left = a.trimmed().split(QLatin1Char('.'));
    const QStringList right = b.trimmed().split(QLatin1Char('.'));
    const qsizetype count = std::max(left.size(), right.size());
    for (qsizetype i = 0; i < count; ++i) {
        const auto l = i < left.size() ? segmentValue(left[i]) : 0;
        const auto r = i < right.size() ? segmentValue(right[i]) : 0;
        if (l != r) return l < r ? -1 : 1;
    }
    return 0;
}

}  // namespace quillon
