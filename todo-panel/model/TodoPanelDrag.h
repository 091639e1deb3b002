#pragma once
// What the panel frame knows of a drag in progress: which to-do, or which subtask
// of which to-do, is being dragged. The reorder feature keeps the geometry of the
// drag itself; the frame needs only this to stay silent about heights meanwhile,
// to let Escape cancel it and to cancel it when the session or sort mode changes.
#include <QUuid>

namespace quillon {

struct TodoPanelDrag {
    enum class Kind { task, subtask };

    Kind kind = Kind::task;
    QUuid itemID;     // the dragged to-do, or the dragged subtask's to-do
    QUuid subtaskID;  // subtask drags only

    static TodoPanelDrag task(const QUuid& itemID) { return {Kind::task, itemID, {}}; }
    static TodoPanelDrag subtask(const QUuid& parentID, const QUuid& subtaskID) {
        return {Kind::subtask, parentID, subtaskID};
    }

    friend bool operator==(const TodoPanelDrag&, const TodoPanelDrag&) = default;
};

}  // namespace quillon
