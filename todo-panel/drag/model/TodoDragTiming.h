#pragma once
// The durations of the drag's motion, in seconds.
namespace quillon::todoDragTiming {

// The floating copy gliding into its slot, and the delay before the move is saved.
constexpr double kLanding = 0.24;
constexpr double kReducedLanding = 0.14;
// Rows sliding aside to open the slot (no animation under reduced motion).
constexpr double kRowShift = 0.18;
// The boundary toast coming and going.
constexpr double kBoundaryToast = 0.22;

constexpr double landing(bool reduceMotion) { return reduceMotion ? kReducedLanding : kLanding; }

}  // namespace quillon::todoDragTiming
