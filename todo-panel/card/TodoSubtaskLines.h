#pragma once
// The wrapped lines of a subtask title at the subtask column's 223 px: 17 on 24 under the
// to-do the menu bar shows, 15 on 19 under any other. Always at least one line.
#include <QStringList>

namespace quillon::TodoSubtaskLines {

inline constexpr double kWidth = 223;

QStringList lines(const QString& title, bool current);

}  // namespace quillon::TodoSubtaskLines
