#pragma once
// The type of subtask titles (17 on 24 under the displayed to-do, 15 on 19 under
// any other) and the extra room a wrapped last subtask needs above the
// add-subtask row.
#include "todo-panel/heights/TodoTextMeasure.h"

namespace quillon::TodoSubtaskTypography {

inline constexpr double kRowHeight = 39;

inline TodoTextStyle style(bool current) {
    return current ? TodoTextStyle{17, QFont::Normal, 24} : TodoTextStyle{15, QFont::Normal, 19};
}

// 0 for one line (or none), the row's top inset for two or more: 7.5 or 10.
double addActionClearance(int lines, bool current);

}  // namespace quillon::TodoSubtaskTypography
