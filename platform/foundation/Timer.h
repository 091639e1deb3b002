#pragma once
// Timers on the main thread made by an injectable source, so that stores can be
// driven by a fake clock in tests instead of sleeping.
#include <functional>
#include <memory>

namespace quillon {

class Timer {
public:
    virtual ~Timer() = default;
    // (Re)starts the timer; a running timer is re-armed from now.
    virtual void start(double intervalSeconds, bool repeats) = 0;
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

// QTimer-backed timers on the calling thread's event loop.
class QtTimerSource final : public TimerSource {
public:
    std::unique_ptr<Timer> makeTimer() override;
    static QtTimerSource& shared();
};

}  // namespace quillon
