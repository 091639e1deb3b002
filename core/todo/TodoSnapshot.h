#pragma once
// The whole to-do state: open and completed to-dos, the current selection, the
// module's one timer and whether the title is hidden from the menu bar. A plain
// value (copying it copies everything; the lists share storage until changed).
// The derived views decide what the menu bar shows and the panel's order; none
// of them reads the clock.
#include <QList>
#include <QUuid>
#include <optional>

#include "core/todo/ClockSession.h"
#include "core/todo/TodoItem.h"

namespace quillon {

struct TodoSnapshot {
    QList<TodoItem> active;     // open to-dos, in the user's order
    QList<TodoItem> archived;   // completed to-dos, latest completion first
    std::optional<QUuid> selectedID;
    std::optional<ClockSession> session;
    std::optional<bool> menuBarEntry;  // true: the title is hidden from the menu bar

    // The open item named by `selectedID` (nullptr when none; valid until the
    // snapshot changes). An archived or unknown id selects nothing.
    const TodoItem* selectedItem() const;
    // The to-do the menu bar shows: none while the title is hidden, else the selected item.
    std::optional<QUuid> displayedID() const;
    // The panel's list: the displayed item first, then the other open items in stored order.
    QList<TodoItem> popoverItems() const;
    // The open items the user may drag: all but the displayed one, in stored order.
    QList<TodoItem> reorderableItems() const;
    // Selects the first open item when the selection names no open item.
    void normalizeSelection();

    // Index in `active` of the item with `id`, or -1.
    qsizetype activeIndex(const QUuid& id) const;
    // Index in `archived` of the item with `id`, or -1.
    qsizetype archivedIndex(const QUuid& id) const;

    friend bool operator==(const TodoSnapshot&, const TodoSnapshot&) = default;
};

}  // namespace quillon
