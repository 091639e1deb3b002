/*
 * Compares how far each clock advanced between two readings; observe() chains them, so each call
 * covers the time since the previous one.
 */
#include "platform/session/time/ClockDriftCheck.h"

#include <cmath>

namespace quillon {

DriftFindings ClockDriftCheck::compare(const ClockReading& before, const ClockReading& after, double toleranceSeconds) {
    const double wallElapsed = after.wall - before.wall;
    const double bootElapsed = after.boot - before.boot;
    const double awakeElapsed = after.monotonic - before.monotonic;

    DriftFindings findings;
    // Advances of wall 65, boot 65 and monotonic 5 give shift 0 and 60 seconds slept.
    findings.clockShift = wallElapsed - bootElapsed;
    findings.sleptSeconds = bootElapsed - awakeElapsed;
    findings.clockChanged = std::abs(findings.clockShift) > toleranceSeconds;
    findings.slept = findings.sleptSeconds > toleranceSeconds;
    return findings;
}

DriftFindings ClockDriftCheck::observe(const ClockReading& now) {
    const DriftFindings findings = compare(last_, now, tolerance_);
    last_ = now;
    return findings;
}

}  // namespace quillon
