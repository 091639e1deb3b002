#pragma once
// The system figures a user can show in the menu bar, stored by case name.
//
// Belongs to the system-status module; it lives here because the preferences
// record stores the metric configuration, and system-status depends on
// preferences (not the other way round).
#include <QString>
#include <array>
#include <optional>

namespace quillon {

enum class SystemMetric { cpu, memory, gpu, storage, disk, network };

inline constexpr std::array kAllSystemMetrics{SystemMetric::cpu,     SystemMetric::memory, SystemMetric::gpu,
                                              SystemMetric::storage, SystemMetric::disk,   SystemMetric::network};

QString caseName(SystemMetric value);
std::optional<SystemMetric> systemMetricNamed(const QString& name);

}  // namespace quillon
