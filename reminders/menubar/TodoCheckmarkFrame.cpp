/*
 * Computes the mark from elapsed time alone, with no state between calls: at() folds the time into
 * one cycle and eases the properties over their own stretches. draw() strokes the checkmark part
 * and leaves the ring values to its caller. restEnd() lets a caller wait out the still stretch.
 */
#include "reminders/menubar/TodoCheckmarkFrame.h"

#include <QHashFunctions>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace quillon {

namespace {

constexpr double kMaxGap = 2.0943951023931953;     // 2π/3
constexpr double kTurn = 7.853981633974483;        // 5π/2
constexpr double kStartAngle = 1.5707963267948966;  // π/2
constexpr double kFirstLeg = 2.8284271247461903;    // √8
constexpr double kSecondLeg = 5.656854249492381;    // √32
constexpr double kLineWidth = 2.6666666666666665;   // 8/3

// Eases from 0 to 1 with no slope at either end; the clamp makes a finished stretch give exactly 0
// or 1.
double smoothstep(double x) {
    const double c = std::isnan(x) ? 0.0 : std::clamp(x, 0.0, 1.0);
    return c * c * (3 - 2 * c);
}

}  // namespace

TodoCheckmarkFrame TodoCheckmarkFrame::at(double elapsed) {
    const double l = elapsed >= 0 ? std::fmod(elapsed, kCycleSeconds) : 0.0;  // NaN compares false: time 0
    if (l >= kStillFrom) return still();
    TodoCheckmarkFrame frame;
    frame.ringGap = kMaxGap * smoothstep(l / 0.07) * (1 - smoothstep((l - 0.6) / 0.15));
    frame.ringAngle = smoothstep(l / 0.6) * kTurn - kStartAngle;
    frame.ringScale = l < 0.73 ? 1 + 0.16 * smoothstep((l - 0.6) / 0.13) : 1 + 0.16 * (1 - smoothstep((l - 0.73) / 0.13));
    if (l < 0.07) {
        frame.progress = 1;
        frame.scale = 1;
        frame.opacity = 1 - smoothstep(l / 0.07);
    } else if (l < 0.71) {
        frame.progress = 0;
        frame.scale = 1;
        frame.opacity = 1;
    } else {
        // The mark is drawn at 1.7 times its size from 0.71 to 0.91 s, then shrinks to 1 by 1.11
        // s, which is kStillFrom.
        frame.progress = smoothstep((l - 0.71) / 0.2);
        frame.scale = 1.7 - 0.7 * smoothstep((l - 0.91) / 0.2);
        frame.opacity = 1;
    }
    return frame;
}

std::optional<double> TodoCheckmarkFrame::restEnd(double elapsed) {
    if (!(elapsed >= 0)) return std::nullopt;
    // The same reading of the cycle as at(), so that a rest found here draws the still frame there.
    const double l = std::fmod(elapsed, kCycleSeconds);
    if (l < kStillFrom) return std::nullopt;
    // At 3.6 s the cycle stands at 1.2 s, so the next one begins at 3.6 - 1.2 + 2.4 = 4.8 s.
    return elapsed - l + kCycleSeconds;
}

void TodoCheckmarkFrame::draw(QPainter& painter) const {
    if (progress <= 0 || opacity <= 0) return;
    painter.save();
    painter.translate(12, 12);
    painter.scale(scale, scale);
    painter.translate(-12, -12);
    QColor white(Qt::white);
    white.setAlphaF(static_cast<float>(std::clamp(opacity, 0.0, 1.0)));
    // The width is divided by the scale so the stroke keeps its width while the mark grows.
    QPen pen(white, kLineWidth / scale);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);

    const QPointF start(9, 12), corner(11, 14), end(15, 10);
    // The second leg is twice the first, so the whole stroke is three first legs. At progress 0.5
    // the length is about 4.24: the first leg in full and a quarter of the second, ending at (12,
    // 13).
    const double length = progress * 3 * kFirstLeg;
    QPainterPath path(start);
    if (length > 0) path.lineTo(start + (corner - start) * std::min(length / kFirstLeg, 1.0));
    if (length > kFirstLeg) path.lineTo(corner + (end - corner) * std::min((length - kFirstLeg) / kSecondLeg, 1.0));
    painter.drawPath(path);
    painter.restore();
}

size_t qHash(const TodoCheckmarkFrame& frame, size_t seed) {
    return qHashMulti(seed, frame.progress, frame.scale, frame.opacity, frame.ringScale, frame.ringGap,
                      frame.ringAngle);
}

}  // namespace quillon
