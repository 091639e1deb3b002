#pragma once
// The one in-place edit the to-do panel may have open: a new to-do, a new subtask
// under a to-do, or the renaming of a to-do or of a subtask.
#include <QUuid>

namespace quillon {

struct Draft {
    enum class Kind { child, rename, renameSubtask, task };

    Kind kind = Kind::task;
    QUuid itemID;     // child: the parent; rename: the to-do; renameSubtask: the parent
    QUuid subtaskID;  // renameSubtask only

    static Draft task() { return {}; }
    static Draft child(const QUuid& parentID) { return {Kind::child, parentID, {}}; }
    static Draft rename(const QUuid& itemID) { return {Kind::rename, itemID, {}}; }
    static Draft renameSubtask(const QUuid& parentID, const QUuid& subtaskID) {
        return {Kind::renameSubtask, parentID, subtaskID};
    }

    friend bool operator==(const Draft&, const Draft&) = default;
};

}  // namespace quillon
