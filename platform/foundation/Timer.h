#pragma once
// Timers on the main thread made by an injectable source, so that stores can be
// driven by a fake clock in tests instead of sleeping.
//
// Timers that keep time in seconds (a store's clock, the system figures, the tray's
// paced sends) run on the source's shared second tick: they fire at whole seconds of
// the wall clock, and all that fall on the same second fire in one wake-up of the
// thread instead of each at its own moment.
#include <functional>
#include <memory>

namespace quillon {

class Timer {
public:
    virtual ~Timer() = default;
    // (Re)starts the timer; a running timer is re-armed from now.
    virtual void start(double intervalSeconds, bool repeats) = 0;
    // (Re)starts the timer on the shared second tick: first at the whole second of the
    // wall clock nearest to `intervalSeconds` from now (the tick's phase over exactness),
    // never at the second now running; a repeating one then every interval rounded to
    // whole seconds (at least one).
    virtual void startOnSecondTick(double intervalSeconds, bool repeats) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    void setCallback(std::function<void()> callback) { callback_ = std::move(callback); }

protected:
    void fire() {
        if (callback_) callback_();
    }

private:
    std::function<void()> callback_;
};

class TimerSource {
public:
    virtual ~TimerSource() = default;
    virtual std::unique_ptr<Timer> makeTimer() = 0;
};

// QTimer-backed timers on the calling thread's event loop. The second tick is one
// precise single-shot QTimer per thread, armed for the earliest whole second that a
// timer on it is due at.
class QtTimerSource final : public TimerSource {
public:
    std::unique_ptr<Timer> makeTimer() override;
    static QtTimerSource& shared();
};

// The whole wall-clock second (seconds since the epoch) nearest to `interval` seconds
// after `now`, and after the second `now` is in; and the number of whole seconds a
// repeating timer of `interval` waits between firings (at least one).
long long secondTickDue(double now, double interval);
long long secondTickPeriod(double interval);

}  // namespace quillon
