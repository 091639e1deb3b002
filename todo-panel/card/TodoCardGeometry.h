#pragma once
// Where the blocks of a task card stand, from top to bottom: the row (circle, title,
// controls), the reminder line, the timer card or countdown set-up, the subtask rows, the
// add-subtask row and, under the current to-do, the separator. The figures are those of
// the panel's height estimate, so a card is exactly as tall as the panel reckoned.
#include <QList>

namespace quillon {

struct TodoCardMetrics {
    bool selected = false;
    bool prominent = false;
    int titleLines = 1;        // 1 or 2
    double titleReserve = 0;   // room for an in-place editor (and its length message)
    bool hasReminder = false;
    double timerArea = 0;      // 0, the timer card (90) or the countdown set-up (167)
    bool timed = false;        // the session times this to-do
    bool expanded = false;
    QList<double> subtaskRows; // each subtask row's full height, before its −2 bottom padding
    double addRow = 44;        // the add-subtask row (taller while a new-subtask editor grows)
    bool compactTail = false;  // current, no subtask, no reminder, no timer and no set-up
    double addClearance = 0;   // room under a wrapped last subtask
};

struct TodoCardLayout {
    double rowHeight = 0;
    double reminderTop = 0;
    double timerTop = 0;
    QList<double> subtaskTops;
    double addRowTop = 0;
    double separatorTop = 0;  // the 0.5-high line (current to-do only)
    double height = 0;
};

namespace TodoCardGeometry {

inline constexpr double kWidth = 404;
inline constexpr double kReminderLine = 22;
inline constexpr double kSubtaskBottomPadding = -2;

TodoCardLayout layout(const TodoCardMetrics& metrics);

// The row: top padding 6 for the current to-do, else 8.
double rowTopPadding(bool selected);
// The title's first line starts this far below the title block's top.
double titleTopPadding(bool prominent);

}  // namespace TodoCardGeometry

}  // namespace quillon
