#include "pomodoro/menubar/PomodoroAlertMotion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quillon::PomodoroAlertMotion {

namespace {

double smoothstep(double x) { return (3 - 2 * x) * x * x; }

}  // namespace

double angle(double elapsed) {
    // NaN counts as the start, like a negative time.
    const double phase = elapsed > 0 ? std::fmod(elapsed, kCycleSeconds) : 0;
    if (phase >= kMotionSeconds) return 0;
    const double fadeIn = std::clamp(phase / kFadeInSeconds, 0.0, 1.0);
    const double fadeOut = std::clamp((kMotionSeconds - phase) / kFadeOutSeconds, 0.0, 1.0);
    const double wobble = std::tanh(1.4 * std::sin(phase * std::numbers::pi * 2 * kSwingsPerSecond)) / kWobbleNormaliser;
    return wobble * kAmplitude * smoothstep(fadeIn) * smoothstep(fadeOut);
}

std::optional<double> restEnd(double elapsed) {
    if (!(elapsed > 0)) return std::nullopt;
    // The same reading of the cycle as angle(), so that a rest found here is 0 there.
    const double phase = std::fmod(elapsed, kCycleSeconds);
    if (phase < kMotionSeconds) return std::nullopt;
    return elapsed - phase + kCycleSeconds;
}

}  // namespace quillon::PomodoroAlertMotion
