#pragma once
// How a to-do title fills its first line: as many user-perceived characters as fit
// beside the menu-bar display icon, the rest going to a second line. The card and
// the height estimate split a title through this one function, so they agree.
#include <QString>
#include <utility>

#include "todo-panel/heights/TodoTextMeasure.h"

namespace quillon::TodoTitleLayout {

// The room kept after the first line: a 10-pt gap, the 17-pt icon and 2 pt more.
inline constexpr double kIconRoom = 27 + 2;

// (first line, remainder). The first character always goes on the first line.
std::pair<QString, QString> firstLine(const QString& title, double width, bool prominent,
                                      const TodoTextMeasure& measure);

}  // namespace quillon::TodoTitleLayout
