#pragma once
// The archive page's grouping of completed to-dos: those completed today and
// those completed earlier, each in the archive's own order. A to-do without a
// completion date counts as completed long ago.
#include <QList>

#include "core/todo/TodoItem.h"

namespace quillon {

struct TodoArchiveSections {
    QList<TodoItem> today;
    QList<TodoItem> earlier;

    // `now` decides which local day is today (the machine's time zone).
    static TodoArchiveSections of(const QList<TodoItem>& archived, Date now);
    static bool completedToday(const TodoItem& item, Date now);

    static QString todayTitle() { return QStringLiteral("今天"); }
    static QString earlierTitle() { return QStringLiteral("更早"); }

    // The "今天" section carries a divider below it exactly when "更早" follows.
    bool todayHasDivider() const { return !today.isEmpty() && !earlier.isEmpty(); }
};

}  // namespace quillon
