#pragma once
// How the stopwatch in the ringing Pomodoro capsule rocks: cycles of 1.9 s, each
// one second of motion (four full swings at 4 Hz of up to 12°, easing in over the
// first 0.1 s and out over the last 0.2 s) followed by 0.9 s at rest. Pure.
#include <optional>

namespace quillon::PomodoroAlertMotion {

inline constexpr double kCycleSeconds = 1.9;
inline constexpr double kMotionSeconds = 1.0;
inline constexpr double kFadeInSeconds = 0.1;
inline constexpr double kFadeOutSeconds = 0.2;
inline constexpr double kSwingsPerSecond = 4;
// 12° in radians.
inline constexpr double kAmplitude = 0.20943951023931953;
// tanh(1.4): the wobble is divided by it so that it spans −1 to 1.
inline constexpr double kWobbleNormaliser = 0.8853516482022625;

// The glyph's angle in radians `elapsed` seconds after ringing began; positive
// turns it counter-clockwise. Exactly 0 before the start and while at rest.
double angle(double elapsed);
// While the glyph rests at `elapsed`: the time since the start at which the next cycle's
// motion begins. None while it moves (before the start: it moves from 0).
std::optional<double> restEnd(double elapsed);

}  // namespace quillon::PomodoroAlertMotion
