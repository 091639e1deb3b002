/*
 * Computes the panel's height from the metric configuration alone, without any widget, so its
 * constants must stay in step with the sizes the view uses.
 */
#include "system-status/panel/SystemStatusLayout.h"

#include <algorithm>

namespace quillon::SystemStatusLayout {

double rowHeight(SystemMetric metric) {
    switch (metric) {
    case SystemMetric::cpu:
    case SystemMetric::memory:
    case SystemMetric::gpu: return 91;
    case SystemMetric::storage: return 112;
    case SystemMetric::disk:
    case SystemMetric::network: return 68;
    }
    return 68;
}

double height(const SystemMetricConfiguration& configuration, bool showsCleanupMessage) {
    double total = showsCleanupMessage ? 172 : 156;
    std::size_t shown = 0;
    for (SystemMetric metric : configuration.order) {
        total += rowHeight(metric);
        if (configuration.displayed.count(metric)) ++shown;
    }
    // With six metrics, each once, and both sections filled: 156 + 521 + 4 + 4 + 16.5 = 701.5.
    // With all six shown, the hidden tail takes 48, giving 745.5.
    total += shown > 0 ? 4 : 36;                            // the shown section's tail, with its hint when empty
    total += shown < configuration.order.size() ? 4 : 48;   // the hidden section's tail
    return total + 16.5;
}

}  // namespace quillon::SystemStatusLayout
