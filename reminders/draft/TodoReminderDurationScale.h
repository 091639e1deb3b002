#pragma once
// The reminder editor's duration scale: slider positions 0 to 4 map piecewise
// onto 1, 15, 60, 360 and 1440 minutes, and only the 80 durations of `values()`
// are offered (1–15 by 1, 20–60 by 5, 75–360 by 15, 390–1440 by 30).
#include <QList>
#include <QString>
#include <array>

namespace quillon::TodoReminderDurationScale {

inline constexpr std::array<int, 5> milestones{1, 15, 60, 360, 1440};
inline constexpr std::array<int, 4> steps{1, 5, 15, 30};

// Every offered duration, ascending, each once.
const QList<int>& values();

// Whole minutes at slider position `position` (not finite: 0; clamped to 0…4).
int minutes(double position);
// The slider position of `minutes` (below 1 or not finite: 1; above 1440: 1440).
double position(double minutes);
// "10 分钟后", "1 小时后", "1 小时 30 分钟后"; the minutes are truncated to a whole number.
QString label(double minutes);

}  // namespace quillon::TodoReminderDurationScale
