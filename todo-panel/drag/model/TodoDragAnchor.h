#pragma once
// The key under which a row of the to-do list reports where it is: a to-do's whole
// group (card with its shown subtasks), one subtask row, or the visible part of the
// list. Frames are in points in the panel's own coordinates (origin at the panel
// content's top-left corner, y growing downwards).
#include <QHash>
#include <QRectF>
#include <QUuid>

namespace quillon {

struct TodoDragAnchor {
    enum class Kind : quint8 { row, child, viewport };

    Kind kind = Kind::viewport;
    QUuid id;       // row: the to-do; child: the to-do that owns the subtask
    QUuid childID;  // child: the subtask

    static TodoDragAnchor row(const QUuid& itemID) { return {Kind::row, itemID, {}}; }
    static TodoDragAnchor child(const QUuid& parentID, const QUuid& subtaskID) {
        return {Kind::child, parentID, subtaskID};
    }
    static TodoDragAnchor viewport() { return {}; }

    friend bool operator==(const TodoDragAnchor&, const TodoDragAnchor&) = default;
};

size_t qHash(const TodoDragAnchor& anchor, size_t seed = 0) noexcept;

// Every frame reported in one layout pass, by anchor.
using TodoDragFrames = QHash<TodoDragAnchor, QRectF>;

// Adds `later` to `into`; for an anchor present in both, the later frame wins.
void mergeDragFrames(TodoDragFrames& into, const TodoDragFrames& later);

}  // namespace quillon
