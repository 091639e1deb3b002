#pragma once
// The display titles of the metrics and refresh intervals, and the metrics the menu bar
// draws. (The stored types themselves live with the preferences record.)
#include <QString>
#include <vector>

#include "preferences/SystemMetricConfiguration.h"
#include "preferences/SystemRefreshInterval.h"

namespace quillon {

QString title(SystemMetric metric, bool english);
QString title(SystemRefreshInterval interval, bool english);
// The members of `order` that are displayed, in the order of `order`.
std::vector<SystemMetric> menuMetrics(const SystemMetricConfiguration& configuration);

}  // namespace quillon
