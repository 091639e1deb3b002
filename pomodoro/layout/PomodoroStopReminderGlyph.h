#pragma once
// The geometry of the stop-ringing glyph: the Pomodoro glyph on a 16-point
// square (y downwards) crossed by one slash, with a gap cut around the slash
// 0.4 points wider than it on each side. Drawing belongs to the views; these
// are the numbers they draw with.
#include <QLineF>
#include <QPointF>

namespace quillon {

struct PomodoroStopReminderGlyph {
    static constexpr double kSize = 16;
    // Extra width of the gap cut into the base glyph around the slash.
    static constexpr double kGapAllowance = 0.8;
    static constexpr double kMiterLimit = 10;

    double lineWidth = 1.5;  // the stop-ringing buttons use 1.5

    static QLineF slash() { return QLineF(QPointF(2, 4), QPointF(38.0 / 3.0, 44.0 / 3.0)); }
    // The stroke width punched out of the base glyph (round caps).
    double gapWidth() const { return lineWidth + kGapAllowance; }
};

}  // namespace quillon
