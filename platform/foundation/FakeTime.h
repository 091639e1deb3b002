#pragma once
// A clock and timer source for tests: time moves only when the test advances it,
// and timers whose deadlines are passed fire in deadline order. Timers on the second
// tick fire at whole seconds of its wall clock.
#include <optional>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Timer.h"

namespace quillon {

class FakeTime final : public Clock, public TimerSource {
public:
    explicit FakeTime(Date start = Date(800000000.0), double uptime = 1000.0);
    ~FakeTime() override;

    Date now() const override { return now_; }
    double uptime() const override { return uptime_; }
    std::unique_ptr<Timer> makeTimer() override;

    // Moves wall time and uptime forward by `seconds`, firing due timers on the way.
    void advance(double seconds);
    // Sets the wall clock only (as when the user changes the system time); fires nothing.
    void setNow(Date date);

    int activeTimerCount() const;
    // The moments at which timers fired so far (timers due at the same moment count once,
    // as one wake-up of an event loop).
    int wakeCount() const { return wakes_; }

private:
    class FakeTimer;
    friend class FakeTimer;
    Date now_;
    double uptime_;
    double wallOffset_;  // wall time minus uptime: changed only by setNow()
    std::vector<FakeTimer*> timers_;
    int wakes_ = 0;
    std::optional<double> lastWake_;
};

}  // namespace quillon
