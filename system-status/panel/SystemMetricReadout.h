#pragma once
// What a metric row of the system-status panel says about the latest reading: the
// share in use, the bar's tone, the headline, the detail line and the temperature
// phrases, in English or Chinese. Pure; every value is derived at render time.
#include <QColor>
#include <QString>
#include <optional>
#include <utility>

#include "preferences/SystemMetric.h"
#include "system-status/model/SystemStatusSnapshot.h"
#include "ui-kit/style/ColorScheme.h"

namespace quillon::SystemMetricReadout {

enum class BarTone { blue, orange, red, secondary };

// cpu and gpu as sampled, memory used over total, storage used over total; none for
// disk and network or when a figure is missing.
std::optional<double> fraction(SystemMetric metric, const SystemStatusSnapshot& snapshot);
// Memory by its pressure; the others by the unrounded fraction (0.7 orange, 0.9 red).
BarTone tone(SystemMetric metric, const SystemStatusSnapshot& snapshot);
QColor toneColor(BarTone tone, ColorScheme scheme);
// The text right of the title: usage, memory pressure or available space.
QString headline(SystemMetric metric, const SystemStatusSnapshot& snapshot, bool english);
// The line under the bar: used / total, or the high-usage prefix and a temperature.
QString detail(SystemMetric metric, const SystemStatusSnapshot& snapshot, bool english);
// "CPU temperature 47°C", "SSD temperature unavailable", "GPU 温度 50°C".
QString temperatureText(const QString& label, std::optional<double> celsius, bool english);
// Storage's fourth line: the low-space prefix and the SSD temperature.
QString storageTemperatureLine(const SystemStatusSnapshot& snapshot, bool english);
// The percentage beside the bar (memory and storage only; empty for the others).
QString besideBar(SystemMetric metric, const SystemStatusSnapshot& snapshot);
// The two labels of an activity row: Read/Write or Download/Upload.
std::pair<QString, QString> activityLabels(SystemMetric metric, bool english);
// The pair's rates (first, second), both absent when the pair is.
std::pair<std::optional<double>, std::optional<double>> activityRates(SystemMetric metric,
                                                                      const SystemStatusSnapshot& snapshot);
bool isActivity(SystemMetric metric);

}  // namespace quillon::SystemMetricReadout
