/*
 * Formats readings as text, with a dash for what is absent and, for fractions, temperatures and
 * rates, also for what is not finite. Numbers are scaled first and then printed through
 * QString::asprintf, which ignores the locale and so keeps the decimal point a ".".
 */
#include "system-status/model/SystemStatusFormat.h"

#include <cmath>

namespace quillon::SystemStatusFormat {

namespace {
// std::round rounds halves away from zero; "%.0f" then prints the whole number
// without any integer conversion, so huge values cannot overflow.
QString whole(double value) { return QString::asprintf("%.0f", std::round(value)); }
}  // namespace

// Values outside 0…1 are kept: 1.2 becomes "120%".
QString percent(std::optional<double> fraction) {
    if (!fraction || !std::isfinite(*fraction)) return kUnknown;
    return whole(*fraction * 100.0) + QLatin1Char('%');
}

QString capacity(std::optional<std::uint64_t> bytes) {
    if (!bytes) return kUnknown;
    const double gigabytes = static_cast<double>(*bytes) / 1e9;
    return QString::asprintf(gigabytes >= 100.0 ? "%.0f GB" : "%.1f GB", gigabytes);
}

QString memoryCapacity(std::optional<std::uint64_t> bytes) {
    if (!bytes) return kUnknown;
    const double gibibytes = static_cast<double>(*bytes) / 1073741824.0;
    // Only an exact multiple of 2^30 drops the decimal: 17179869184 bytes give "16 GB", one byte
    // more gives "16.0 GB".
    return QString::asprintf(gibibytes == std::floor(gibibytes) ? "%.0f GB" : "%.1f GB", gibibytes);
}

QString temperature(std::optional<double> celsius) {
    if (!celsius || !std::isfinite(*celsius)) return kUnknown;
    return whole(*celsius) + QStringLiteral("°C");
}

std::pair<QString, QString> rate(std::optional<double> bytesPerSecond) {
    if (!bytesPerSecond || !std::isfinite(*bytesPerSecond) || *bytesPerSecond < 0) return {kUnknown, QString()};
    const double value = *bytesPerSecond;
    // Tested from the largest unit down; 2400 fails the first two tests and prints as "2" "KB/s".
    if (value >= 1e9) return {QString::asprintf("%.1f", value / 1e9), QStringLiteral("GB/s")};
    if (value >= 1e6) return {QString::asprintf("%.1f", value / 1e6), QStringLiteral("MB/s")};
    if (value >= 1e3) return {QString::asprintf("%.0f", value / 1e3), QStringLiteral("KB/s")};
    return {QString::asprintf("%.0f", value), QStringLiteral("B/s")};
}

QString rateText(std::optional<double> bytesPerSecond) {
    const auto [value, unit] = rate(bytesPerSecond);
    // An empty unit marks the unknown rate, so the dash gets no trailing space.
    return unit.isEmpty() ? value : value + QLatin1Char(' ') + unit;
}

}  // namespace quillon::SystemStatusFormat
