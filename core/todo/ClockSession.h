#pragma once
// The one timer of the to-do module (also embedded in the Pomodoro state): a
// stopwatch or countdown on one to-do, with the time accumulated so far and the
// selection to return to when it is stopped. A plain value; the figures a timer
// display shows are derived here from a moment the caller passes in.
#include <QUuid>
#include <QtGlobal>
#include <optional>

#include "core/todo/ClockMode.h"
#include "core/todo/ClockPhase.h"
#include "platform/foundation/Date.h"

namespace quillon {

struct ClockSession {
    QUuid id;
    QUuid itemID;
    ClockMode mode = ClockMode::stopwatch;
    ClockPhase phase = ClockPhase::running;
    double elapsedBeforeRun = 0;            // seconds run before the current run
    std::optional<Date> runStartedAt;       // present only while running
    std::optional<double> duration;         // seconds; countdowns only
    std::optional<QUuid> previousSelectedID;
    std::optional<bool> previousMenuBarEntry;

    // Seconds run in total at `now`; a clock set back never makes it shrink below
    // what earlier runs accumulated, and it is never negative.
    double elapsed(Date now) const;

    // The whole seconds a timer display shows at `now`: the remaining time of a
    // countdown rounded up, the elapsed time of a stopwatch rounded down. Never
    // negative, and capped at kMaxDisplayedSeconds so that absurd stored values
    // (1e300, or a non-finite sum) cannot overflow the conversion.
    qint64 displayedSeconds(Date now) const;

    // 2^53: every whole number up to it is exact as a double, and a caller may
    // still multiply it by 1000 (milliseconds) without overflowing 64 bits.
    static constexpr qint64 kMaxDisplayedSeconds = qint64(1) << 53;

    friend bool operator==(const ClockSession&, const ClockSession&) = default;
};

}  // namespace quillon
