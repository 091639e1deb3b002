#pragma once
// The reminder editor's fixed measures in points: its width, the heights of its
// two pages and of the footer. The calendar page grows by one row per week.
#include <cmath>

namespace quillon::TodoReminderEditorLayout {

inline constexpr double kWidth = 312;
inline constexpr double kInset = 20;
inline constexpr double kPageWidth = kWidth - 2 * kInset;  // 272
inline constexpr double kFooterHeight = 52;
inline constexpr double kErrorTop = 2;
inline constexpr double kErrorBottom = 10;

// Quick page: title 12 + 32, duration 20 + 28, preview 6 + 16, slider 16 + 36,
// scale 4 + 16, divider 14 + 0.5, custom-date row 45.5.
inline constexpr double kQuickPageHeight = 246;
inline constexpr double kDayRowHeight = 32;
// Calendar page without its day rows: header 12 + 32, month 16 + 32, weekdays 12 + 16,
// grid gap 9.5, hairline 10.5 + 0.5, time row 49.5.
inline constexpr double kCalendarChromeHeight = 190;

// A measure in points as whole pixels of the editor's widgets.
inline int px(double points) { return int(std::lround(points)); }

constexpr double calendarPageHeight(int weeks) { return kCalendarChromeHeight + kDayRowHeight * weeks; }

}  // namespace quillon::TodoReminderEditorLayout
