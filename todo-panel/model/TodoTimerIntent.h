#pragma once
// What a timer control of the to-do panel asks for: start a stopwatch or a
// countdown on a to-do, open the countdown set-up of a to-do, or stop the timer.
#include <QUuid>
#include <optional>

#include "core/todo/ClockMode.h"

namespace quillon {

struct TodoTimerIntent {
    enum class Kind { start, configureCountdown, stop };

    Kind kind = Kind::stop;
    QUuid itemID;                       // start and configureCountdown
    ClockMode mode = ClockMode::stopwatch;  // start only
    std::optional<int> minutes;         // start only; none: the preferred countdown length

    static TodoTimerIntent start(const QUuid& itemID, ClockMode mode, std::optional<int> minutes) {
        return {Kind::start, itemID, mode, minutes};
    }
    static TodoTimerIntent configureCountdown(const QUuid& itemID) {
        return {Kind::configureCountdown, itemID, ClockMode::stopwatch, std::nullopt};
    }
    static TodoTimerIntent stop() { return {}; }

    friend bool operator==(const TodoTimerIntent&, const TodoTimerIntent&) = default;
};

}  // namespace quillon
