/*
 * Converts a metric to its stored name and back. The lookup compares against `caseName`, so the
 * switch holds the spelling for both directions, and a metric missing from `kAllSystemMetrics`
 * could be written but not read back.
 */
#include "preferences/SystemMetric.h"

namespace quillon {

QString caseName(SystemMetric value) {
    switch (value) {
    case SystemMetric::cpu: return QStringLiteral("cpu");
    case SystemMetric::memory: return QStringLiteral("memory");
    case SystemMetric::gpu: return QStringLiteral("gpu");
    case SystemMetric::storage: return QStringLiteral("storage");
    case SystemMetric::disk: return QStringLiteral("disk");
    case SystemMetric::network: return QStringLiteral("network");
    }
    return {};
}

std::optional<SystemMetric> systemMetricNamed(const QString& name) {
    for (SystemMetric metric : kAllSystemMetrics) {
        // The match is exact and case-sensitive: "cpu" is found, "CPU" is not.
        if (caseName(metric) == name) return metric;
    }
    return std::nullopt;
}

}  // namespace quillon
