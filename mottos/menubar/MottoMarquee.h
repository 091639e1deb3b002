#pragma once
// The endless sideways run of the horizontal motto line: one loop segment (the
// text and its separator) moves left at 25 points a second and starts over after
// its own width, while a second copy follows right behind it, so the loop has no
// seam. It can be paused in place and resumed from the same position. Pure:
// positions are functions of `now`.
#include <optional>

namespace quillon {

class MottoMarquee {
public:
    static constexpr double kSpeed = 25;  // points per second

    // A run of a segment `segmentWidth` points wide, begun at `startedAt`.
    MottoMarquee(double segmentWidth, double startedAt);

    double segmentWidth() const { return segmentWidth_; }
    // Seconds per loop.
    double period() const { return segmentWidth_ / kSpeed; }

    // The horizontal move of both copies at `now`: from 0 down to (not reaching)
    // minus the segment width, then again from 0.
    double offset(double now) const;

    bool isPaused() const { return pausedAt_.has_value(); }
    // Stops the run where it is at `now`; no effect while paused.
    void pause(double now);
    // Runs on from where it stopped; no effect while running.
    void resume(double now);

private:
    double segmentWidth_;
    double startedAt_;
    std::optional<double> pausedAt_;
};

}  // namespace quillon
