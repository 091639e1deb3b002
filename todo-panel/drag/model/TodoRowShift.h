#pragma once
// One row's vertical shift while it slides aside for a held card: an ease-out of
// 0.18 s from where it is drawn now to where the drag wants it, or a jump when
// motion is reduced or the change comes without animation. Pure.
namespace quillon {

struct TodoRowShift {
    double from = 0;
    double to = 0;
    double startTime = 0;
    bool animated = false;

    // A shift starting at `time` from the shift shown then towards `target`.
    static TodoRowShift towards(const TodoRowShift& current, double target, double time, bool animate);

    double valueAt(double time) const;
    bool isMovingAt(double time) const;
};

}  // namespace quillon
