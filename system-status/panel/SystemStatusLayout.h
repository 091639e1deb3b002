#pragma once
// The system-status panel's height rule, shared by the panel and the shell (which
// sizes the panel from it before the view has reported a height).
#include "preferences/SystemMetric.h"
#include "preferences/SystemMetricConfiguration.h"

namespace quillon::SystemStatusLayout {

inline constexpr double panelWidth = 404;

// 91 for cpu, memory and gpu; 112 for storage; 68 for disk and network.
double rowHeight(SystemMetric metric);
// The natural height: 156 (172 with a clean-up message), every row of the order, the
// two section tails and 16.5. 701.5 for the default configuration.
double height(const SystemMetricConfiguration& configuration, bool showsCleanupMessage);

}  // namespace quillon::SystemStatusLayout
