#pragma once
// Draws the drag's feedback over the list, back to front: the tinted slot where the
// card would land, the outline around a to-do's subtasks while one of them is pulled
// outside, the floating copy on its card backdrop, and the insertion line. Nothing
// shows outside the visible list.
#include <QPainter>
#include <QPixmap>
#include <QRectF>
#include <optional>

#include "ui-kit/style/ColorScheme.h"

namespace quillon {

struct TodoDragOverlayContent {
    QRectF viewport;
    std::optional<QRectF> slot;         // the destination's card frame
    std::optional<QRectF> outline;      // the sibling band's card frame, shown outside the band only
    std::optional<QRectF> preview;      // the floating copy's row frame
    QPixmap picture;                    // its content, top-aligned and clipped to the frame
    bool subtaskDrag = false;
    double feedbackOpacity = 1;

    friend bool operator==(const TodoDragOverlayContent& a, const TodoDragOverlayContent& b) {
        return a.viewport == b.viewport && a.slot == b.slot && a.outline == b.outline && a.preview == b.preview &&
               a.picture.cacheKey() == b.picture.cacheKey() && a.subtaskDrag == b.subtaskDrag &&
               a.feedbackOpacity == b.feedbackOpacity;
    }
};

class TodoDragOverlayPainter {
public:
    static void paint(QPainter& painter, const TodoDragOverlayContent& content, ColorScheme scheme);

    // The insertion line at `slot` (a card frame), painted last: over the floating copy.
    static void paintInsertionLine(QPainter& painter, const QRectF& slot, const QColor& color);
};

}  // namespace quillon
