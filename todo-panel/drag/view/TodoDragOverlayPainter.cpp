/*
 * Paints the drag feedback in a fixed order, so that later parts cover earlier ones, all clipped
 * to the viewport. The feedback opacity scales the slot tint and the insertion line and is handed
 * to the card backdrop, while the picture is drawn at full strength. Painter state is saved and
 * restored around the work, so the caller's settings survive.
 */
#include "todo-panel/drag/view/TodoDragOverlayPainter.h"

#include "todo-panel/drag/model/TodoDragScene.h"
#include "todo-panel/drag/model/TodoInsertionLineGeometry.h"
#include "ui-kit/icons/GlyphPath.h"
#include "ui-kit/sections/PanelDragCardBackground.h"
#include "ui-kit/style/VisualStyle.h"

namespace quillon {

namespace {

constexpr double kSlotRadius = 8;
constexpr double kSlotTint = 0.035;
constexpr double kOutlineRadius = 10;
constexpr double kOutlineAlpha = 0.2;
constexpr double kOutlineWidth = 0.5;
constexpr double kLineWidth = 1.5;

QPainterPath roundedRect(const QRectF& rect, double radius) {
    GlyphPath shape;
    shape.addRoundedRect(rect, radius);
    return shape.toPainterPath();
}

QColor withAlpha(QColor color, double alpha) {
    // Scales the colour's own alpha instead of replacing it: an opaque blue with a tint of 0.035
    // at opacity 0.5 ends at 0.0175.
    color.setAlphaF(float(color.alphaF() * alpha));
    return color;
}

}  // namespace

void TodoDragOverlayPainter::paint(QPainter& painter, const TodoDragOverlayContent& content, ColorScheme scheme) {
    const VisualPalette& colors = VisualStyle::palette(scheme);
    painter.save();
    painter.setClipRect(content.viewport);
    painter.setRenderHint(QPainter::Antialiasing, true);

    if (content.slot) {
        painter.fillPath(roundedRect(*content.slot, kSlotRadius),
                         withAlpha(colors.blue, kSlotTint * content.feedbackOpacity));
    }
    if (content.outline) {
        // Stroked inside its border; it does not fade with the rest of the feedback.
        const double inset = kOutlineWidth / 2;
        painter.setPen(QPen(withAlpha(colors.blue, kOutlineAlpha), kOutlineWidth));
        painter.setBrush(Qt::NoBrush);
        // A pen is centred on its path, so a 0.5 wide stroke needs the path moved in by 0.25, and
        // the radius drops from 10 to 9.75 to stay concentric.
        painter.drawPath(
            roundedRect(content.outline->adjusted(inset, inset, -inset, -inset), kOutlineRadius - inset));
    }
    if (content.preview) {
        const QRectF& frame = *content.preview;
        // The card is worked out for a row at the origin and then moved, so only the row's size
        // and kind shape it.
        const QRectF card = TodoDragScene::cardFrame(QRectF(QPointF(0, 0), frame.size()), content.subtaskDrag)
                                .translated(frame.topLeft());
        PanelDragCardBackground::paintCard(painter, card, content.feedbackOpacity, scheme);
        if (!content.picture.isNull()) {
            painter.save();
            // Intersecting keeps the viewport clip in force as well; the restore below lifts the
            // narrower clip before the insertion line is drawn.
            painter.setClipRect(frame, Qt::IntersectClip);
            painter.drawPixmap(frame.topLeft(), content.picture);
            painter.restore();
        }
    }
    if (content.slot) {
        // Over the floating copy: the line shows where the row will land, even under it.
        painter.setOpacity(content.feedbackOpacity);
        paintInsertionLine(painter, *content.slot, colors.blue);
    }
    painter.restore();
}

void TodoDragOverlayPainter::paintInsertionLine(QPainter& painter, const QRectF& slot, const QColor& color) {
    const TodoInsertionLineGeometry line = TodoInsertionLineGeometry::make(slot);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPen pen(color, kLineWidth, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    painter.setPen(pen);
    for (const QLineF& segment : line.segments) painter.drawLine(segment);
    // Filled without a pen, as the 1.5 wide line would enlarge the dot by 0.75 on each side.
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(line.dot);
    painter.restore();
}

}  // namespace quillon
