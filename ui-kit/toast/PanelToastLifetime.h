#pragma once
// Decides when a panel toast has been shown long enough: 3 seconds, held while
// the user hovers over the toast or has the keyboard focus on one of its buttons,
// and resumed with the time that was left. The owner calls `start` for each new
// toast, `setPaused` whenever hover or focus changes, and `cancel` when it takes
// the toast away itself.
//
// Time is measured on the clock's uptime, so changing the wall clock neither
// shortens nor holds a toast. Main thread only; the expiry callback runs at most
// once per `start`, after the lifetime has become inactive, and may start anew.
#include <functional>
#include <memory>
#include <optional>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Timer.h"

namespace quillon {

class PanelToastLifetime {
public:
    static constexpr double lifetime = 3.0;
    // The shortest wait the timer is armed with.
    static constexpr double minimumInterval = 0.001;

    explicit PanelToastLifetime(const Clock& clock = SystemClock::shared(), TimerSource& timers = QtTimerSource::shared());

    // Begins a new lifetime of 3 seconds that ends by calling `expired`.
    void start(std::function<void()> expired);
    // Holds (true) or releases (false) the expiry; ignored without an active lifetime
    // or when nothing changes.
    void setPaused(bool paused);
    // Expires now if the deadline has passed and the lifetime is not held.
    void expireIfDue();
    // Ends the lifetime without calling the callback; the time left is kept.
    void cancel();

    bool isActive() const { return static_cast<bool>(expired_); }
    bool isPaused() const { return paused_; }
    double remaining() const { return remaining_; }
    // Uptime at which the running lifetime ends; none while held or inactive.
    const std::optional<double>& deadline() const { return deadline_; }

private:
    void schedule();
    void timerFired();

    const Clock& clock_;
    std::unique_ptr<Timer> timer_;
    std::optional<double> deadline_;
    double remaining_ = lifetime;
    bool paused_ = false;
    std::function<void()> expired_;
};

}  // namespace quillon
