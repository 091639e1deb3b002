#include "core/todo/ClockSession.h"

#include <cmath>

namespace quillon {

namespace {

// Whole seconds from a value already rounded to a whole number. Values below 1
// (including NaN) read as 0; values beyond the cap read as the cap, so the
// conversion to an integer is always defined.
qint64 clampedWholeSeconds(double seconds) {
    if (!(seconds >= 1)) return 0;
    if (!(seconds < static_cast<double>(ClockSession::kMaxDisplayedSeconds))) return ClockSession::kMaxDisplayedSeconds;
    return static_cast<qint64>(seconds);
}

}  // namespace

double ClockSession::elapsed(Date now) const {
    double total = elapsedBeforeRun;
    if (phase == ClockPhase::running) {
        const Date start = runStartedAt.value_or(now);
        const double gap = now.secondsSince(start);
        if (gap >= 0) total += gap;
    }
    // Written so that NaN also reads as 0.
    return total >= 0 ? total : 0;
}

qint64 ClockSession::displayedSeconds(Date now) const {
    if (mode == ClockMode::countdown) {
        double remaining = duration.value_or(0) - elapsed(now);
        if (remaining < 0) remaining = 0;
        return clampedWholeSeconds(std::ceil(remaining));
    }
    return clampedWholeSeconds(std::floor(elapsed(now)));
}

}  // namespace quillon
