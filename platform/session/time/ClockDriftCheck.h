#pragma once
// Decides, from two readings of the clocks a few seconds apart, whether the wall
// clock was set and whether the machine slept in between.
//   - Wall time should advance exactly as boot time does (both count suspend);
//     a gap between the two beyond the tolerance means the clock was set.
//   - Boot time running ahead of monotonic time is time spent suspended.
// Pure: no clock is read here.
#include "platform/session/time/ClockReadings.h"

namespace quillon {

struct DriftFindings {
    bool clockChanged = false;
    bool slept = false;
    double clockShift = 0;    // seconds the wall clock moved beyond elapsed time (negative: set back)
    double sleptSeconds = 0;  // seconds spent suspended
};

class ClockDriftCheck {
public:
    static constexpr double kDefaultTolerance = 2.0;

    explicit ClockDriftCheck(ClockReading start, double toleranceSeconds = kDefaultTolerance)
        : last_(start), tolerance_(toleranceSeconds) {}

    // Compares `now` with the previous reading, then keeps `now` as the next baseline.
    DriftFindings observe(const ClockReading& now);

    static DriftFindings compare(const ClockReading& before, const ClockReading& after, double toleranceSeconds);

private:
    ClockReading last_;
    double tolerance_;
};

}  // namespace quillon
