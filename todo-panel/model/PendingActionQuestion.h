#pragma once
// The confirmation the to-do panel shows over its content for a parked action:
// the shared deletion card for the two deletions, the session card for completing
// the timed to-do and for switching the menu-bar to-do while a timer runs.
#include <QString>

#include "core/todo/TodoSnapshot.h"
#include "todo-panel/model/PendingAction.h"

namespace quillon {

struct PendingActionQuestion {
    enum class Style { deletion, session };

    Style style = Style::deletion;
    QString title;
    QString detail;              // lines joined by a line feed
    QString accessibilityPrefix; // deletion cards: "todo" or "subtask"
    QString confirmTitle;        // session cards only (a deletion card says "删除" itself)

    static PendingActionQuestion of(const PendingAction& action, const TodoSnapshot& snapshot);

    friend bool operator==(const PendingActionQuestion&, const PendingActionQuestion&) = default;
};

}  // namespace quillon
