/*
 * Strokes a plus in the palette's foreground colour, moving the painter to the centred canvas
 * first so that the path can use canvas coordinates.
 */
#include "ui-kit/controls/PanelAddIcon.h"

#include <QPainter>

#include "ui-kit/icons/GlyphPainting.h"

namespace quillon {

PanelAddIcon::PanelAddIcon(QWidget* parent) : QWidget(parent) {
    setFixedSize(frameWidth, frameHeight);
    // Clicks pass through to the add control underneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

GlyphPath PanelAddIcon::path() {
    GlyphPath p;
    // Round caps add 1 point at each end, so a stroke from 1 to 11 fills the canvas from 0 to 12.
    p.addLine({1, 6}, {11, 6});
    p.addLine({6, 1}, {6, 11});
    return p;
}

QRectF PanelAddIcon::canvasRect() {
    return {(frameWidth - canvasSide) / 2, (frameHeight - canvasSide) / 2, canvasSide, canvasSide};
}

void PanelAddIcon::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.translate(canvasRect().topLeft());
    strokeGlyph(painter, path(), strokeWidth, palette().color(foregroundRole()));
}

}  // namespace quillon
