#pragma once
// Where the reorder feature picks up drags in the list: every sort grip (3 px to start,
// in sort mode) and every title (6 px to start, while no draft is open). The list hands
// each such handle, as it makes it, to the installer the reorder feature set, and again
// with the new source when it reuses a card for another to-do.
#include <QUuid>
#include <functional>

class QWidget;

namespace quillon {

struct TodoDragSource {
    enum class Kind { task, subtask };

    Kind kind = Kind::task;
    QUuid itemID;            // the to-do, or the subtask's to-do
    QUuid subtaskID;         // subtask handles only
    double minimumDistance;  // 3 for grips, 6 for titles
    bool isGrip = false;     // grips take the drag before anything under them
};

using TodoDragInstaller = std::function<void(QWidget* handle, const TodoDragSource& source)>;

}  // namespace quillon
