#pragma once
// The number formats of the readings, the same in both languages; "—" stands for an
// unknown value everywhere. Decimal points are always ".".
#include <QString>
#include <cstdint>
#include <optional>
#include <utility>

namespace quillon::SystemStatusFormat {

inline const QString kUnknown = QStringLiteral("—");

QString percent(std::optional<double> fraction);              // "37%"
QString capacity(std::optional<std::uint64_t> bytes);         // "494 GB", "75.3 GB" (decimal)
QString memoryCapacity(std::optional<std::uint64_t> bytes);   // "16 GB", "12.5 GB" (binary)
QString temperature(std::optional<double> celsius);           // "47°C"
// (value, unit) such as ("1.5", "MB/s"); ("—", "") when unknown.
std::pair<QString, QString> rate(std::optional<double> bytesPerSecond);
QString rateText(std::optional<double> bytesPerSecond);       // "1.5 MB/s", "—"

}  // namespace quillon::SystemStatusFormat
