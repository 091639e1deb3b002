#pragma once
// One frame of the reminder mark's 2.4 s loop: a ring that opens, turns one and
// a quarter times and closes with a little swell, and a checkmark that fades
// out, then draws itself large and settles. The rest of each cycle is still.
#include <QtGlobal>
#include <optional>

class QPainter;

namespace quillon {

struct TodoCheckmarkFrame {
    static constexpr double kCycleSeconds = 2.4;
    // From this far into a cycle to its end every frame is the still one.
    static constexpr double kStillFrom = 1.11;

    double progress = 1;   // how much of the checkmark stroke is drawn, 0…1
    double scale = 1;      // of the checkmark about the glyph's centre
    double opacity = 1;    // of the checkmark stroke
    double ringScale = 1;
    double ringGap = 0;    // angular width of the ring's opening, radians
    double ringAngle = 0;  // rotation of the ring's opening, radians

    static TodoCheckmarkFrame still() { return {}; }
    // The frame `elapsed` seconds after the animation began (negative or NaN: time 0).
    static TodoCheckmarkFrame at(double elapsed);
    // While the mark stands still at `elapsed`: the time since the start at which the
    // next cycle begins to move. None while it moves (negative or NaN: time 0).
    static std::optional<double> restEnd(double elapsed);

    // Strokes the checkmark in white into `painter`, whose transform maps a 24 × 24 glyph box (y down).
    void draw(QPainter& painter) const;

    friend bool operator==(const TodoCheckmarkFrame&, const TodoCheckmarkFrame&) = default;
};

size_t qHash(const TodoCheckmarkFrame& frame, size_t seed = 0);

}  // namespace quillon
