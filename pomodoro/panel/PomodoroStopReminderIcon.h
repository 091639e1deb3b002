#pragma once
// Draws the stop-ringing glyph (PomodoroStopReminderGlyph): the Pomodoro glyph
// in a 16-point square with a gap cut along the slash, and the slash itself.
#include <QColor>
#include <QPointF>

class QPainter;

namespace quillon {

// Paints the glyph with its top-left corner at `origin` in `color`.
void paintPomodoroStopReminderIcon(QPainter& painter, QPointF origin, double lineWidth, const QColor& color);

}  // namespace quillon
