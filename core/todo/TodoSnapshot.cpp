/*
 * Resolves which to-do is selected, which one is displayed and how the open list is ordered around
 * it. The selection is looked up by id in `active`, the displayed id derives from the selection,
 * and both list views derive from the displayed id, so they agree on which item is pinned. Only
 * normalizeSelection changes the snapshot.
 */
#include "core/todo/TodoSnapshot.h"

namespace quillon {

namespace {

qsizetype indexOf(const QList<TodoItem>& items, const QUuid& id) {
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items[i].id == id) return i;
    }
    return -1;
}

}  // namespace

const TodoItem* TodoSnapshot::selectedItem() const {
    if (!selectedID) return nullptr;
    const qsizetype index = activeIndex(*selectedID);
    return index < 0 ? nullptr : &active[index];
}

std::optional<QUuid> TodoSnapshot::displayedID() const {
    // An absent flag counts like false: only an explicit true hides the title.
    if (menuBarEntry == true) return std::nullopt;
    if (const TodoItem* item = selectedItem()) return item->id;
    return std::nullopt;
}

// With A, B, C stored and B displayed this gives B, A, C, while reorderableItems gives A, C.
QList<TodoItem> TodoSnapshot::popoverItems() const {
    const std::optional<QUuid> displayed = displayedID();
    const qsizetype pinned = displayed ? activeIndex(*displayed) : -1;
    if (pinned < 0) return active;
    QList<TodoItem> items;
    items.reserve(active.size());
    items.append(active[pinned]);
    for (qsizetype i = 0; i < active.size(); ++i) {
        if (i != pinned) items.append(active[i]);
    }
    return items;
}

QList<TodoItem> TodoSnapshot::reorderableItems() const {
    const std::optional<QUuid> displayed = displayedID();
    const qsizetype pinned = displayed ? activeIndex(*displayed) : -1;
    if (pinned < 0) return active;
    QList<TodoItem> items = active;
    items.removeAt(pinned);
    return items;
}

void TodoSnapshot::normalizeSelection() {
    if (selectedItem()) return;
    selectedID = active.isEmpty() ? std::nullopt : std::optional<QUuid>(active.first().id);
}

qsizetype TodoSnapshot::activeIndex(const QUuid& id) const { return indexOf(active, id); }

qsizetype TodoSnapshot::archivedIndex(const QUuid& id) const { return indexOf(archived, id); }

}  // namespace quillon
