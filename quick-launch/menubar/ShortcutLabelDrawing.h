#pragma once
// Draws a pinned shortcut's one-line label: cut at its end with "…" to its room,
// its ink centred vertically in the rectangle and either starting exactly at the
// rectangle's left edge or, in a badge, centred.
#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;

namespace quillon {

void drawShortcutLabel(QPainter& painter, const QString& text, const QRectF& rect, bool capsule, const QColor& color);

}  // namespace quillon
