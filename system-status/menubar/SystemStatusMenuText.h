#pragma once
// The short texts of the system-status menu-bar item: rates and capacities cut to
// three significant digits, percentages, the key that changes exactly when a printed
// figure changes, and the spoken description of each metric.
#include <QString>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "preferences/SystemMetric.h"
#include "system-status/model/SystemStatusSnapshot.h"

namespace quillon::SystemStatusMenuText {

// (value, unit): "0.00"…"999" with "B/s"…"EB/s", "MAX" "EB/s" beyond, ("—", "") when unknown.
std::pair<QString, QString> menuRate(std::optional<double> bytesPerSecond);
// (value, unit) in decimal "GB", "TB", "PB" or "EB"; ("—", "") when unknown.
std::pair<QString, QString> menuCapacity(std::optional<std::uint64_t> bytes);
// The share printed into the image for cpu, memory and gpu: clamped 0…1, "0%"…"100%", or "—".
QString percentage(SystemMetric metric, const SystemStatusSnapshot& snapshot);
// The spoken figure of cpu, memory, gpu ("42%", not clamped) and storage ("494 GB").
QString summary(SystemMetric metric, const SystemStatusSnapshot& snapshot);
// What the image prints for the metric, such as "42%", "494GB" or "1.23MB/s/0.00B/s".
QString renderKey(SystemMetric metric, const SystemStatusSnapshot& snapshot);
// The key of the whole item: "cpu:42%|network:1.23MB/s/0.00B/s".
QString groupRenderKey(const std::vector<SystemMetric>& metrics, const SystemStatusSnapshot& snapshot);
// The metric's figure for a square icon, short enough to stay legible at 16 px: the
// share without its sign for cpu, memory and gpu ("42"), the storage left and the
// larger of the two rates with two significant digits and their unit's first letter
// ("494G", "1.2M", "0.0B"); "—" when unknown.
QString squareFigure(SystemMetric metric, const SystemStatusSnapshot& snapshot);
// The accessibility text of one metric ("CPU，42%", "Storage, available 494 GB").
QString accessibility(SystemMetric metric, const SystemStatusSnapshot& snapshot, bool english);
// The item's label: the metrics' texts joined by "; ", or the module name when there is none.
QString groupAccessibility(const std::vector<SystemMetric>& metrics, const SystemStatusSnapshot& snapshot, bool english);

}  // namespace quillon::SystemStatusMenuText
