/*
 * Turns the fitted text into an outline path and fills that path, so the label is placed by its
 * visible shape. The font and the available room come from ShortcutMenuLayout, which keeps drawing
 * and measuring in step.
 */
#include "quick-launch/menubar/ShortcutLabelDrawing.h"

#include <QPainter>
#include <QPainterPath>

#include "quick-launch/menubar/ShortcutMenuLayout.h"

namespace quillon {

void drawShortcutLabel(QPainter& painter, const QString& text, const QRectF& rect, bool capsule, const QColor& color) {
    const QFont& font = ShortcutMenuLayout::labelFont(capsule);
    const QString shown =
        ShortcutMenuLayout::fittedText(text, font, ShortcutMenuLayout::availableTextWidth(rect.width(), capsule));
    QPainterPath glyphs;
    glyphs.addText(QPointF(0, 0), font, shown);
    // Placed by the glyphs' outlines, not the font's line box, so the ink itself is centred.
    const QRectF ink = glyphs.boundingRect();
    // The path was laid out from (0, 0), so subtracting its own ink position gives the shift. With
    // ink from -8 to 2 in a rectangle 22 high, y is 11 + 3 = 14.
    const double x = capsule ? rect.center().x() - ink.center().x() : rect.left() - ink.left();
    const double y = rect.center().y() - ink.center().y();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(glyphs.translated(x, y), color);
    painter.restore();
}

}  // namespace quillon
