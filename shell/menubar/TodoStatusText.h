#pragma once
// The texts of the to-do status item, derived from the to-do state and a moment:
// the running timer's text, the title the menu bar shows, and the item's tooltip
// and accessibility label. Pure.
#include <QString>
#include <QStringList>
#include <optional>

#include "core/todo/TodoSnapshot.h"
#include "platform/foundation/Date.h"

namespace quillon {

class TodoStatusText {
public:
    // A displayed title keeps this many user-perceived characters before "…".
    static constexpr qsizetype kTitleCharacters = 16;
    static inline const QString kPausedMark = QStringLiteral(" 暂停");
    static inline const QString kExpiredMark = QStringLiteral(" 时间到");
    static inline const QString kDefaultToolTip = QStringLiteral("打开待办提醒");

    // Minutes and seconds as "%02d:%02d"; the minutes take as many digits as they
    // need (6000 s is "100:00"). Negative seconds count as 0.
    static QString clockText(qint64 seconds);

    // The timer text of the selected to-do: only with `showTodoTime`, a selected
    // to-do and the clock session on it; its displayed seconds at `now` followed by
    // " 暂停" when paused or " 时间到" when expired.
    static std::optional<QString> timeText(const TodoSnapshot& snapshot, Date now, bool showTodoTime);

    // The selected to-do's title cut to 16 user-perceived characters plus "…" when
    // longer, then two spaces and the timer text when there is one. Empty while the
    // title is hidden from the menu bar or nothing is selected.
    static QString menuBarText(const TodoSnapshot& snapshot, Date now, bool showTodoTime);

    // "<n> 条提醒待处理：" and the pending titles joined by "、"; else the reminder
    // alert's text when there is one; else "打开待办提醒".
    static QString toolTip(const QStringList& pendingTitles, const std::optional<QString>& reminderText);
    // The tooltip, then "；" and the menu-bar text when that is not empty.
    static QString accessibilityLabel(const QString& toolTip, const QString& menuBarText);
};

}  // namespace quillon
