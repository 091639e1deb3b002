#pragma once
// The title of the to-do status item: the displayed to-do's title (at most 16
// user-perceived characters, then "…") and, when the timer is shown, the timer
// of that to-do as minutes:seconds with " 暂停" or " 时间到" for a paused or
// expired one. Empty when no to-do is displayed.
#include <QString>

#include "core/todo/TodoSnapshot.h"
#include "platform/foundation/Date.h"

namespace quillon {

// The most user-perceived characters of a title the menu bar shows.
inline constexpr qsizetype kMenuBarTitleLength = 16;

QString todoMenuBarText(const TodoSnapshot& snapshot, Date now, bool showTimer);

}  // namespace quillon
