#include "core/todo/TodoEngine.h"

#include <algorithm>

#include "core/todo/UserCharacters.h"
#include "platform/foundation/Uuid.h"

namespace quillon::TodoEngine {

namespace {

[[noreturn]] void fail(TodoFailure::Case kind) { throw TodoFailure(kind); }

// Searches open to-dos only, so an archived one counts as not found. The caller picks the failure:
// the move functions report invalidMove, the other callers missingItem.
qsizetype requireActive(const TodoSnapshot& snapshot, const QUuid& itemID, TodoFailure::Case failure) {
    const qsizetype index = snapshot.activeIndex(itemID);
    if (index < 0) fail(failure);
    return index;
}

std::optional<QUuid> firstActiveID(const TodoSnapshot& snapshot) {
    if (snapshot.active.isEmpty()) return std::nullopt;
    return snapshot.active.first().id;
}

// Remove the element at `from` and insert it before the element that stood at
// `destination` (an insertion point in the list as it was before the move).
template <typename T>
void reorder(QList<T>& list, qsizetype from, qsizetype destination) {
    T element = list.takeAt(from);
    // Taking the element out shifts the later ones down by one. Moving A in A B C D from 0 to
    // destination 3 inserts at 2 and gives B C A D. A destination of `from` or `from` + 1 changes
    // nothing.
    if (from < destination) --destination;
    list.insert(std::min(destination, list.size()), std::move(element));
}

}  // namespace

qsizetype subtaskIndex(const TodoItem& item, const QUuid& subtaskID) {
    for (qsizetype i = 0; i < item.subtasks.size(); ++i) {
        if (item.subtasks[i].id == subtaskID) return i;
    }
    return -1;
}

QString cleanTitle(const QString& title) {
    // QChar::isSpace is exactly the trimmed set: Zs, Zl, Zp, U+0009–U+000D and U+0085.
    QString trimmed = title.trimmed();
    if (trimmed.isEmpty()) fail(TodoFailure::Case::emptyTitle);
    // Measured after trimming, so outer spaces do not count towards the limit.
    if (exceedsCharacterLimit(trimmed, kMaxTitleLength)) fail(TodoFailure::Case::titleTooLong);
    return trimmed;
}

void rename(const QUuid& itemID, const QString& title, TodoSnapshot& snapshot) {
    const qsizetype index = requireActive(snapshot, itemID, TodoFailure::Case::missingItem);
    // Cleaned before the assignment, so a refused title leaves the old one in place.
    QString cleaned = cleanTitle(title);
    snapshot.active[index].title = std::move(cleaned);
}

void start(const QUuid& itemID, ClockMode mode, std::optional<qint64> minutes, TodoSnapshot& snapshot, Date now) {
    requireActive(snapshot, itemID, TodoFailure::Case::missingItem);
    std::optional<double> duration;
    if (mode == ClockMode::countdown) {
        // Both limits are themselves allowed, and the test comes before the multiplication, so 25
        // minutes become 1500 seconds without any risk of overflow. For a stopwatch `minutes` is
        // ignored.
        if (!minutes || *minutes < kMinCountdownMinutes || *minutes > kMaxCountdownMinutes) {
            fail(TodoFailure::Case::invalidDuration);
        }
        duration = static_cast<double>(*minutes * 60);
    }

    // What `stop` returns to: a chain of starts returns to the state before the first.
    std::optional<QUuid> previousSelectedID;
    bool previousMenuBarEntry = false;
    // With X selected, starting A and then B copies X from A's session into B's, so stop returns
    // to X and not to A. The time A had run is dropped with its session.
    if (const auto& current = snapshot.session) {
        previousSelectedID = current->previousSelectedID ? current->previousSelectedID : firstActiveID(snapshot);
        previousMenuBarEntry = current->previousMenuBarEntry == true;
    } else {
        const TodoItem* selected = snapshot.selectedItem();
        previousSelectedID = selected ? std::optional<QUuid>(selected->id) : firstActiveID(snapshot);
        previousMenuBarEntry = snapshot.menuBarEntry == true;
    }

    ClockSession session;
    session.id = makeUuid();
    session.itemID = itemID;
    session.mode = mode;
    session.phase = ClockPhase::running;
    session.elapsedBeforeRun = 0;
    session.runStartedAt = now;
    session.duration = duration;
    session.previousSelectedID = previousSelectedID;
    session.previousMenuBarEntry = previousMenuBarEntry;

    // Starting a timer takes over the selection and switches the menu bar entry off; stop puts
    // both back from the session.
    snapshot.selectedID = itemID;
    snapshot.menuBarEntry = false;
    snapshot.session = std::move(session);
}

void stop(TodoSnapshot& snapshot) {
    if (!snapshot.session) return;
    // Moved out before the reset, because the lines below still need the values to return to.
    const ClockSession session = std::move(*snapshot.session);
    snapshot.session.reset();
    // The earlier selection may have been completed or deleted while the timer ran. In that case
    // the first open to-do is selected, or none if the list is empty.
    const bool previousStillOpen = session.previousSelectedID && snapshot.activeIndex(*session.previousSelectedID) >= 0;
    snapshot.selectedID = previousStillOpen ? session.previousSelectedID : firstActiveID(snapshot);
    snapshot.menuBarEntry = session.previousMenuBarEntry == true;
}

qsizetype complete(const QUuid& itemID, TodoSnapshot& snapshot, Date now) {
    const qsizetype index = requireActive(snapshot, itemID, TodoFailure::Case::missingItem);
    TodoItem item = snapshot.active.takeAt(index);
    item.completedAt = now;
    // Put in front, so the to-do completed last leads the archive.
    snapshot.archived.prepend(std::move(item));
    // A plain reset, not stop(): the selection from before the timer is not brought back, and
    // normalizeSelection settles it instead. A timer on another to-do keeps running.
    if (snapshot.session && snapshot.session->itemID == itemID) snapshot.session.reset();
    snapshot.normalizeSelection();
    return index;
}

void restore(const QUuid& itemID, TodoSnapshot& snapshot, std::optional<qsizetype> index) {
    const qsizetype archivedIndex = snapshot.archivedIndex(itemID);
    if (archivedIndex < 0) fail(TodoFailure::Case::missingItem);
    TodoItem item = snapshot.archived.takeAt(archivedIndex);
    item.completedAt.reset();
    const qsizetype count = snapshot.active.size();
    // With four open to-dos, no index or an index of 9 gives position 4, the end; -2 gives 0, and
    // 2 stays 2.
    const qsizetype position = (!index || *index > count) ? count : std::max<qsizetype>(*index, 0);
    snapshot.active.insert(position, std::move(item));
    snapshot.normalizeSelection();
}

DeletedItem deleteItem(const QUuid& itemID, TodoSnapshot& snapshot) {
    const qsizetype index = requireActive(snapshot, itemID, TodoFailure::Case::missingItem);
    // The to-do is not archived, so a caller that wants to undo this must keep the returned value
    // and index.
    DeletedItem deleted{snapshot.active.takeAt(index), index};
    if (snapshot.session && snapshot.session->itemID == itemID) snapshot.session.reset();
    snapshot.normalizeSelection();
    return deleted;
}

void move(const QUuid& itemID, qsizetype destination, TodoSnapshot& snapshot) {
    const qsizetype from = requireActive(snapshot, itemID, TodoFailure::Case::invalidMove);
    // A destination equal to the size is valid: it is the insertion point after the last to-do.
    if (destination < 0 || destination > snapshot.active.size()) fail(TodoFailure::Case::invalidMove);
    reorder(snapshot.active, from, destination);
}

// Here `destination` counts positions in the list without the displayed to-do. If none is
// displayed, the two lists agree and move does the work.
void moveInPopover(const QUuid& itemID, qsizetype destination, TodoSnapshot& snapshot) {
    const std::optional<QUuid> displayed = snapshot.displayedID();
    if (!displayed) {
        move(itemID, destination, snapshot);
        return;
    }
    // The refill below relies on this holding each open to-do except the displayed one, exactly
    // once; otherwise `next` would run past the end or to-dos would be lost.
    QList<TodoItem> reorderable = snapshot.reorderableItems();
    qsizetype from = -1;
    for (qsizetype i = 0; i < reorderable.size(); ++i) {
        if (reorderable[i].id == itemID) from = i;
    }
    if (from < 0 || destination < 0 || destination > reorderable.size()) fail(TodoFailure::Case::invalidMove);
    reorder(reorderable, from, destination);

    // The displayed item keeps its slot; every other slot takes the next reordered item.
    qsizetype next = 0;
    for (TodoItem& slot : snapshot.active) {
        // With A B C D open and B displayed, the reorderable list is A C D. Moving D to 0 makes it
        // D A C, and the slots become D B A C.
        if (slot.id != *displayed) slot = std::move(reorderable[next++]);
    }
}

// Returns true when the subtask is now ticked off and false when it was reopened. The to-do itself
// stays open even if this was its last open subtask.
bool toggleSubtask(const QUuid& subtaskID, const QUuid& itemID, TodoSnapshot& snapshot, Date now) {
    const qsizetype itemIndex = requireActive(snapshot, itemID, TodoFailure::Case::missingItem);
    const qsizetype index = subtaskIndex(snapshot.active[itemIndex], subtaskID);
    if (index < 0) fail(TodoFailure::Case::missingItem);
    TodoSubitem& subtask = snapshot.active[itemIndex].subtasks[index];
    if (subtask.completedAt) {
        subtask.completedAt.reset();
        return false;
    }
    subtask.completedAt = now;
    return true;
}

void moveSubtask(const QUuid& subtaskID, const QUuid& itemID, qsizetype destination, TodoSnapshot& snapshot) {
    const qsizetype itemIndex = requireActive(snapshot, itemID, TodoFailure::Case::invalidMove);
    const TodoItem& item = snapshot.active[itemIndex];
    const qsizetype from = subtaskIndex(item, subtaskID);
    if (from < 0 || destination < 0 || destination > item.subtasks.size()) fail(TodoFailure::Case::invalidMove);
    reorder(snapshot.active[itemIndex].subtasks, from, destination);
}

void reinsertSubtask(const TodoSubitem& subtask, qsizetype index, const QUuid& itemID, TodoSnapshot& snapshot) {
    const qsizetype itemIndex = requireActive(snapshot, itemID, TodoFailure::Case::missingItem);
    // Refused when the id is already there, so putting the same subtask back twice cannot
    // duplicate it.
    if (subtaskIndex(snapshot.active[itemIndex], subtask.id) >= 0) fail(TodoFailure::Case::missingItem);
    QList<TodoSubitem>& subtasks = snapshot.active[itemIndex].subtasks;
    // The list may have shrunk since the index was noted: index 5 in a list of three inserts at 3,
    // the end.
    subtasks.insert(std::clamp<qsizetype>(index, 0, subtasks.size()), subtask);
}

}  // namespace quillon::TodoEngine
