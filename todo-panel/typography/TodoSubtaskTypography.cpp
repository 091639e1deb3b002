/*
 * Works out the extra space below a wrapped subtask title from its style's line height.
 */
#include "todo-panel/typography/TodoSubtaskTypography.h"

#include <algorithm>

namespace quillon::TodoSubtaskTypography {

double addActionClearance(int lines, bool current) {
    const double lineHeight = style(current).lineHeight;
    const double topInset = (kRowHeight - lineHeight) * 0.5;
    const double textHeight = lines * lineHeight;
    const double blockBottom = std::max(topInset + textHeight, kRowHeight);
    // Current, two lines: 7.5 + 48 + 7.5 - 55.5 = 7.5. One line: 7.5 + 24 + 7.5 - 39 = 0.
    const double clearance = topInset + textHeight + (kRowHeight - topInset - lineHeight) - blockBottom;
    // No lines would give -24 for the current style, hence the floor.
    return std::max(clearance, 0.0);
}

}  // namespace quillon::TodoSubtaskTypography
