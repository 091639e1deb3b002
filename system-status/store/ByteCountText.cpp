/*
 * Formats a byte count with the largest decimal unit that fits, then rounds it and moves up one
 * unit if the rounding reached 1,000.
 */
#include "system-status/store/ByteCountText.h"

#include <array>

namespace quillon {

QString byteCountText(std::uint64_t bytes, bool english) {
    if (bytes < 1000) {
        if (!english) return QString::number(bytes) + QStringLiteral(" 字节");
        return QString::number(bytes) + (bytes == 1 ? QStringLiteral(" byte") : QStringLiteral(" bytes"));
    }
    struct Unit {
        const char* name;
        double size;
        int decimals;
    };
    static constexpr std::array<Unit, 5> kUnits{{{"KB", 1e3, 0}, {"MB", 1e6, 1}, {"GB", 1e9, 2}, {"TB", 1e12, 2},
                                                 {"PB", 1e15, 2}}};
    const double value = static_cast<double>(bytes);
    std::size_t index = 0;
    while (index + 1 < kUnits.size() && value >= kUnits[index + 1].size) ++index;
    // Rounding can carry into the next unit (999,999 bytes is 1,000 KB → 1 MB).
    QString number = QString::number(value / kUnits[index].size, 'f', kUnits[index].decimals);
    // 999,960,000 bytes round to "1000.0" in MB and so become 1 GB. PB has no unit above it, so
    // 1,000 PB and more stay in PB.
    if (index + 1 < kUnits.size() && number.toDouble() >= 1000.0) {
        ++index;
        number = QString::number(value / kUnits[index].size, 'f', kUnits[index].decimals);
    }
    // KB is printed without a point; unless that is checked first, "500" would lose its zeros and
    // read 5 KB.
    if (number.contains(QLatin1Char('.'))) {
        while (number.endsWith(QLatin1Char('0'))) number.chop(1);
        if (number.endsWith(QLatin1Char('.'))) number.chop(1);
    }
    return number + QLatin1Char(' ') + QLatin1String(kUnits[index].name);
}

}  // namespace quillon
