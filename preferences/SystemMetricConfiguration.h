#pragma once
// Which system metrics the system-status item draws in the menu bar and in
// which order the panel lists them. Stored in the preferences as
// "systemMetrics": {"order": [...], "displayed": [...]}.
//
// Belongs to the system-status module; it lives here because the preferences
// record stores it, and system-status depends on preferences. That every metric
// appears in `order` exactly once is checked by the preferences validation.
#include <optional>
#include <set>
#include <vector>

#include "preferences/SystemMetric.h"
#include "platform/foundation/Json.h"

namespace quillon {

struct SystemMetricConfiguration {
    // The default: cpu, memory, gpu, storage, network, disk; only cpu shown.
    std::vector<SystemMetric> order{SystemMetric::cpu,     SystemMetric::memory,  SystemMetric::gpu,
                                    SystemMetric::storage, SystemMetric::network, SystemMetric::disk};
    std::set<SystemMetric> displayed{SystemMetric::cpu};

    // Moves `metric` just before `target` (to the end when there is none or it is not
    // found) and shows or hides it. Nothing changes when `metric` is not in the order
    // or equals `target`.
    void move(SystemMetric metric, std::optional<SystemMetric> target, bool displayed);

    Json toJson() const;
    // Both keys required; unknown names refused. The earlier default order
    // (cpu, memory, gpu, storage, disk, network) reads as today's default order.
    static SystemMetricConfiguration fromJson(const Json& object);

    friend bool operator==(const SystemMetricConfiguration&, const SystemMetricConfiguration&) = default;
};

}  // namespace quillon
