#pragma once
// A one-shot wait that counts time the computer spends asleep: the deadline is
// kept on the boot-time clock (CLOCK_BOOTTIME), and a timer re-checks it at most
// every 60 s, since Qt's timers stop counting during suspend; `recheck()` (on
// waking) looks at once. Main thread only.
#include <functional>
#include <memory>

#include "platform/foundation/Timer.h"

namespace quillon {

// Seconds on a clock that keeps running while the computer sleeps.
double bootTimeSeconds();

class RetryTimer {
public:
    static constexpr double kLongestArm = 60;

    RetryTimer(TimerSource& timers, std::function<double()> bootClock);

    // Runs `due` once `seconds` have passed on the boot clock; replaces any earlier wait.
    void start(double seconds, std::function<void()> due);
    void cancel();
    // Runs the wait's action now if its deadline has passed (the machine woke up).
    void recheck() { arm(); }
    bool isActive() const;
    double deadline() const { return deadline_; }

private:
    void arm();

    std::unique_ptr<Timer> timer_;
    std::function<double()> bootClock_;
    std::function<void()> due_;
    double deadline_ = 0;
};

}  // namespace quillon
