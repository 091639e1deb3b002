#pragma once
// An action of the to-do panel that waits for the user's consent: deleting a to-do
// or a subtask, completing the timed to-do, or switching the menu-bar to-do while a
// timer runs. The list parks one; the panel asks, then carries it out.
#include <QUuid>

namespace quillon {

struct PendingAction {
    enum class Kind { complete, deleteItem, deleteSubtask, select };

    Kind kind = Kind::complete;
    QUuid itemID;     // the to-do (the parent for deleteSubtask)
    QUuid subtaskID;  // deleteSubtask only

    static PendingAction complete(const QUuid& itemID) { return {Kind::complete, itemID, {}}; }
    static PendingAction deleteItem(const QUuid& itemID) { return {Kind::deleteItem, itemID, {}}; }
    static PendingAction deleteSubtask(const QUuid& parentID, const QUuid& subtaskID) {
        return {Kind::deleteSubtask, parentID, subtaskID};
    }
    static PendingAction select(const QUuid& itemID) { return {Kind::select, itemID, {}}; }

    friend bool operator==(const PendingAction&, const PendingAction&) = default;
};

}  // namespace quillon
