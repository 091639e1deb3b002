/*
 * Measures where the drawn ink of a text lies, using the bounding box of its painter path.
 */
#include "todo-panel/timer/TodoGlyphInk.h"

#include <QPainterPath>
#include <QTextBoundaryFinder>

namespace quillon::TodoGlyphInk {

QRectF bounds(const QString& text, const QFont& font) {
    if (text.isEmpty()) return {};
    QPainterPath path;
    path.addText(QPointF(0, 0), font, text);
    return path.boundingRect();
}

double leadingShift(const QString& text, const QFont& font) {
    if (text.isEmpty()) return 0;
    // Grapheme boundaries keep a combining mark with its base character.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    const qsizetype end = finder.toNextBoundary();
    const QRectF ink = bounds(text.left(end), font);
    // A character without an outline, such as a space, gets just the inset.
    if (ink.isNull()) return 0.5;
    return 0.5 - ink.left();
}

double inkBottom(const QString& text, const QFont& font) {
    const QRectF ink = bounds(text, font);
    return ink.isNull() ? 0 : ink.bottom();
}

}  // namespace quillon::TodoGlyphInk
