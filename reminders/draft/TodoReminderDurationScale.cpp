/*
 * Converts between slider positions and minutes by linear interpolation within four segments,
 * whose bounds and steps come from the shared milestone and step tables. Going from position to
 * minutes also snaps to the segment's step, while the way back does not snap, so a duration
 * between two steps keeps its own position. The list of offered durations is built from the same
 * tables, so it agrees with what snapping can yield.
 */
#include "reminders/draft/TodoReminderDurationScale.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quillon::TodoReminderDurationScale {

const QList<int>& values() {
    static const QList<int> all = [] {
        QList<int> list;
        for (std::size_t segment = 0; segment < steps.size(); ++segment) {
            // Both ends of a segment are included, so 15, 60 and 360 are appended twice.
            for (int value = milestones[segment]; value <= milestones[segment + 1]; value += steps[segment]) {
                list.append(value);
            }
        }
        std::sort(list.begin(), list.end());
        // std::unique drops only neighbouring equals, so it relies on the sort above.
        list.erase(std::unique(list.begin(), list.end()), list.end());
        return list;
    }();
    return all;
}

int minutes(double position) {
    const double p = std::isfinite(position) ? std::clamp(position, 0.0, 4.0) : 0.0;
    // Position 4 would index a fifth segment; capped to 3 it leaves p - segment at 1, which gives
    // 1440.
    const int segment = std::min(static_cast<int>(p), 3);
    const double lower = milestones[segment];
    const double upper = milestones[segment + 1];
    const double step = steps[segment];
    const double raw = lower + (upper - lower) * (p - segment);
    // Position 1.5 gives raw 37.5, which is 4.5 steps of 5 above 15; that rounds to 5 steps, so 40
    // minutes.
    const double count = std::round((raw - lower) / step);  // halves away from zero
    return static_cast<int>(std::clamp(lower + step * count, lower, upper));
}

double position(double minutes) {
    const double m = (std::isfinite(minutes) && minutes >= 1) ? std::min(minutes, 1440.0) : 1.0;
    int segment = 3;
    for (int i = 0; i < 4; ++i) {
        // A milestone belongs to the segment it ends: 60 gives segment 1 and 1 + 45/45 = 2, while
        // 90 gives 2 + 30/300 = 2.1.
        if (milestones[i + 1] >= m) {
            segment = i;
            break;
        }
    }
    return segment + (m - milestones[segment]) / double(milestones[segment + 1] - milestones[segment]);
}

QString label(double minutes) {
    // Inputs come from the scale; a value out of integer range is clamped rather than overflowing.
    constexpr double kLimit = static_cast<double>(std::numeric_limits<qint64>::max() / 2);
    const qint64 n = std::isfinite(minutes) ? static_cast<qint64>(std::clamp(std::trunc(minutes), -kLimit, kLimit)) : 0;
    if (n > -60 && n < 60) return QString::number(n) + QStringLiteral(" 分钟后");
    if (n % 60 == 0) return QString::number(n / 60) + QStringLiteral(" 小时后");
    return QString::number(n / 60) + QStringLiteral(" 小时 ") + QString::number(n % 60) + QStringLiteral(" 分钟后");
}

}  // namespace quillon::TodoReminderDurationScale
