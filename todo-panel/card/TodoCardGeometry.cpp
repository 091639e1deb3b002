/*
 * Computes a card's layout in one pass, with y as the bottom of the blocks placed so far.
 */
#include "todo-panel/card/TodoCardGeometry.h"

#include <algorithm>

namespace quillon::TodoCardGeometry {

double rowTopPadding(bool selected) { return selected ? 6 : 8; }

double titleTopPadding(bool prominent) { return prominent ? 1.5 : 3; }

TodoCardLayout layout(const TodoCardMetrics& m) {
    TodoCardLayout result;
    if (m.selected) {
        const double lineHeight = m.prominent ? 32 : 24;
        // One plain line needs 24 + 15 = 39 and is raised to 47; two lines take 63.
        result.rowHeight = std::max(lineHeight * m.titleLines + 15 + m.titleReserve, 47.0);
    } else {
        result.rowHeight = 44.5 + 24.0 * (m.titleLines - 1) + m.titleReserve;
    }
    double y = result.rowHeight;
    // The reminder and timer tops are set even when those blocks are absent, whereas the add-row
    // and separator tops then stay 0.
    result.reminderTop = y;
    if (m.hasReminder) y += kReminderLine;
    result.timerTop = y;
    y += m.timerArea;
    if (m.expanded) {
        for (double row : m.subtaskRows) {
            result.subtaskTops.append(y);
            // The padding is negative, so a row of 30 moves y by 28.
            y += row + kSubtaskBottomPadding;
        }
        const bool withSubtasks = !m.subtaskRows.isEmpty();
        double top = 0;
        if (m.compactTail) {
            top = -8;
        } else {
            const double base = m.prominent ? (withSubtasks ? -2 : 0) : (withSubtasks ? 1.5 : -2.5);
            top = base + m.addClearance;
        }
        result.addRowTop = y + top;
        // Unselected, one line, expanded and without subtasks: 44.5 - 2.5 puts the add row at 42,
        // and the card ends at 42 + 44 + 1 = 87.
        y += top + m.addRow + (m.selected ? 0 : 1);
    }
    if (m.selected) {
        const double above = m.timed ? 3 : 7;
        result.separatorTop = y + above;
        y += above + 0.5 + (m.expanded ? 10 : 14);
    }
    result.height = y;
    return result;
}

}  // namespace quillon::TodoCardGeometry
