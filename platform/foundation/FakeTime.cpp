/*
 * Simulates a wall clock and an uptime that move only through advance() and setNow(), and fires
 * timers against them. Timers register with their owner by raw pointer and keep their deadlines on
 * uptime, so setNow() leaves running ones alone. advance() picks the earliest due timer, moves
 * both clocks to its deadline, triggers it and looks again.
 */
#include "platform/foundation/FakeTime.h"

#include <algorithm>
#include <limits>

namespace quillon {

class FakeTime::FakeTimer final : public Timer {
public:
    explicit FakeTimer(FakeTime* owner) : owner_(owner) { owner_->timers_.push_back(this); }
    ~FakeTimer() override {
        if (owner_) std::erase(owner_->timers_, this);
    }
    void start(double intervalSeconds, bool repeats) override {
        interval_ = std::max(intervalSeconds, 0.0);
        repeats_ = repeats;
        deadline_ = owner_->uptime_ + interval_;
        active_ = true;
    }
    void startOnSecondTick(double intervalSeconds, bool repeats) override {
        interval_ = double(secondTickPeriod(intervalSeconds));
        repeats_ = repeats;
        // The whole second of the wall clock, on uptime: every timer due at that second
        // has the very same deadline, and fires in the same wake-up.
        deadline_ = double(secondTickDue(owner_->now_.seconds, intervalSeconds)) - owner_->wallOffset_;
        active_ = true;
    }
    void stop() override { active_ = false; }
    bool isActive() const override { return active_; }

    void detach() { owner_ = nullptr; }
    double deadline() const { return deadline_; }
    void trigger() {
        if (repeats_ && interval_ > 0) {
            // Counted from the old deadline, so repeats do not drift, and set before fire(), so a
            // stop() or restart made while firing is not overwritten.
            deadline_ += interval_;
        } else {
            active_ = false;
        }
        fire();
    }

private:
    FakeTime* owner_;
    double interval_ = 0;
    double deadline_ = 0;
    bool repeats_ = false;
    bool active_ = false;
};

FakeTime::FakeTime(Date start, double uptime) : now_(start), uptime_(uptime), wallOffset_(start.seconds - uptime) {}

void FakeTime::setNow(Date date) {
    now_ = date;
    wallOffset_ = date.seconds - uptime_;
}

FakeTime::~FakeTime() {
    // A timer may outlive its owner; its destructor must then not touch the list that is gone.
    for (FakeTimer* timer : timers_) timer->detach();
}

std::unique_ptr<Timer> FakeTime::makeTimer() { return std::make_unique<FakeTimer>(this); }

void FakeTime::advance(double seconds) {
    const double target = uptime_ + seconds;
    // The list is searched afresh each round because firing may add, stop or destroy timers. From
    // uptime 1000, advance(10) fires a 3-second repeating timer at 1003, 1006 and 1009, then ends
    // at 1010.
    for (;;) {
        FakeTimer* next = nullptr;
        double best = std::numeric_limits<double>::infinity();
        for (FakeTimer* timer : timers_) {
            if (timer->isActive() && timer->deadline() <= target && timer->deadline() < best) {
                best = timer->deadline();
                next = timer;
            }
        }
        if (!next) break;
        uptime_ = std::max(uptime_, best);
        now_ = Date(wallOffset_ + uptime_);
        // An empty lastWake_ differs from every number, so the first firing counts as well.
        if (lastWake_ != uptime_) ++wakes_;
        lastWake_ = uptime_;
        next->trigger();
    }
    uptime_ = target;
    now_ = Date(wallOffset_ + uptime_);
}

int FakeTime::activeTimerCount() const {
    return static_cast<int>(std::count_if(timers_.begin(), timers_.end(), [](FakeTimer* t) { return t->isActive(); }));
}

}  // namespace quillon
