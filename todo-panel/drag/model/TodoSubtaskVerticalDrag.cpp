/*
 * Finds where the floating copy of a dragged subtask may be drawn. The sibling rows' frames are
 * merged into one band, the band is cut to the viewport, and the copy's top is clamped to what
 * remains. Only the vertical position follows the pointer; left edge and width stay those of the
 * starting frame.
 */
#include "todo-panel/drag/model/TodoSubtaskVerticalDrag.h"

#include <algorithm>

namespace quillon {

namespace {

// The enclosing rectangle of two frames. QRectF::united skips rectangles of zero
// size, but a row squeezed to nothing still marks where the band runs.
QRectF enclosing(const QRectF& a, const QRectF& b) {
    const double left = std::min(a.left(), b.left());
    const double top = std::min(a.top(), b.top());
    const double right = std::max(a.right(), b.right());
    const double bottom = std::max(a.bottom(), b.bottom());
    return QRectF(left, top, right - left, bottom - top);
}

}  // namespace

std::optional<QRectF> TodoSubtaskVerticalDrag::bounds(const TodoItem& parent, const TodoDragFrames& frames) {
    std::optional<QRectF> band;
    for (const TodoSubitem& subtask : parent.subtasks) {
        const auto found = frames.constFind(TodoDragAnchor::child(parent.id, subtask.id));
        // One missing frame voids the whole band, since a partial one would hold the copy in too
        // small a range.
        if (found == frames.cend()) return std::nullopt;
        band = band ? enclosing(*band, found.value()) : found.value();
    }
    return band;
}

std::optional<QRectF> TodoSubtaskVerticalDrag::previewFrame(const TodoItem& parent,
                                                            const TodoDragFrames& frames) const {
    if (parent.id != parentID) return std::nullopt;
    const std::optional<QRectF> band = bounds(parent, frames);
    const auto viewport = frames.constFind(TodoDragAnchor::viewport());
    if (!band || viewport == frames.cend()) return std::nullopt;
    const QRectF visible = band->intersected(viewport.value());
    if (visible.isEmpty()) return std::nullopt;

    const double height = std::min(originalFrame.height(), visible.height());
    double y = originalFrame.top() + translationY;
    y = std::max(y, visible.top());
    // With a visible part from 100 to 200 and a 40-high row, y stays within 100 to 160. The height
    // never exceeds the visible part, so this clamp cannot undo the one before.
    y = std::min(y, visible.bottom() - height);
    return QRectF(originalFrame.left(), y, originalFrame.width(), height);
}

}  // namespace quillon
