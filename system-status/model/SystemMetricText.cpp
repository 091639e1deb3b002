/*
 * Names metrics and refresh intervals in English or Chinese and picks the metrics the menu bar
 * draws. The title() functions are plain switches, and menuMetrics() filters the configured order
 * by the displayed set.
 */
#include "system-status/model/SystemMetricText.h"

namespace quillon {

QString title(SystemMetric metric, bool english) {
    switch (metric) {
    case SystemMetric::cpu: return QStringLiteral("CPU");
    case SystemMetric::memory: return english ? QStringLiteral("Memory") : QStringLiteral("内存");
    case SystemMetric::gpu: return QStringLiteral("GPU");
    case SystemMetric::storage: return english ? QStringLiteral("Storage") : QStringLiteral("存储空间");
    case SystemMetric::disk: return english ? QStringLiteral("Disk Activity") : QStringLiteral("磁盘活动");
    case SystemMetric::network: return english ? QStringLiteral("Network Traffic") : QStringLiteral("网络流量");
    }
    // Reached only by a value outside the enumeration, which then gets an empty title.
    return {};
}

QString title(SystemRefreshInterval interval, bool english) {
    switch (interval) {
    case SystemRefreshInterval::oneSecond: return english ? QStringLiteral("1 second") : QStringLiteral("1 秒");
    case SystemRefreshInterval::twoSeconds:
        return english ? QStringLiteral("2 seconds (default)") : QStringLiteral("2 秒（默认）");
    case SystemRefreshInterval::fiveSeconds: return english ? QStringLiteral("5 seconds") : QStringLiteral("5 秒");
    }
    return {};
}

std::vector<SystemMetric> menuMetrics(const SystemMetricConfiguration& configuration) {
    std::vector<SystemMetric> metrics;
    for (SystemMetric metric : configuration.order) {
        // `order` leads, so a displayed metric missing from it is left out. Order cpu, disk, gpu
        // with gpu and cpu displayed gives cpu, gpu.
        if (configuration.displayed.count(metric)) metrics.push_back(metric);
    }
    return metrics;
}

}  // namespace quillon
