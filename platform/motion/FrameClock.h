#pragma once
// A clock that ticks once per displayed frame while anyone listens, standing in for
// a display link. Each tick carries the target timestamp: the time (on this clock's
// monotonic seconds) at which the coming frame will be shown, so the first tick of
// an animation already shows movement.
//
// Listeners ask for their screen's refresh rate; the clock ticks at the fastest rate
// asked for, capped at 60 frames a second. An animation that can name the next moment
// its picture changes asks for a single wake at that moment instead, and sleeps in
// between. QtFrameClock is the real one (precise QTimers); FakeFrameClock lets tests
// step frames without waiting.
#include <QObject>
#include <functional>
#include <map>
#include <optional>

namespace quillon {

class FrameClock : public QObject {
    Q_OBJECT

public:
    using Token = quint64;
    using Listener = std::function<void(double targetTimestamp)>;

    using QObject::QObject;
    ~FrameClock() override;

    // Monotonic seconds.
    virtual double now() const = 0;

    // Starts ticking if this is the first listener. Returns a token for removeListener.
    Token addListener(double refreshRate, Listener listener);
    // Calls `wake` once when `time` (this clock's seconds) has come, as soon after it
    // as the event loop allows and never more than a millisecond before, with that
    // moment (or the later one it runs at). Returns a token for removeListener, which
    // cancels it.
    Token wakeAt(double time, Listener wake);
    // Removing a token twice, or 0, does nothing. The last removal stops the clock.
    void removeListener(Token token);

    bool isTicking() const { return !listeners_.empty(); }
    // The earliest wake asked for and not yet delivered.
    std::optional<double> nextWake() const;
    // Seconds between ticks while ticking.
    double framePeriod() const { return period_; }

    // 1 / min(rate, 60) seconds; a rate that is unknown (0, negative, not a number) counts as 60.
    static double framePeriodFor(double refreshRate);

protected:
    // Subclasses tick every `periodSeconds` from now on, until stopTicking().
    virtual void startTicking(double periodSeconds) = 0;
    virtual void stopTicking() = 0;
    // One tick: every listener present when the tick began is called (unless removed meanwhile).
    void deliverFrame(double targetTimestamp);
    // Subclasses call deliverWakes() once `time` has come; none: no wake is pending.
    virtual void scheduleWake(std::optional<double> time) = 0;
    // Every wake due by `now` (with a millisecond to spare for the timer's resolution),
    // earliest first; wakes asked for meanwhile wait for the next round, which is
    // scheduled at the end.
    void deliverWakes(double now);

private:
    struct Entry {
        double period;
        Listener listener;
    };
    void retime();
    void rescheduleWakes();

    std::map<Token, Entry> listeners_;
    std::multimap<double, std::pair<Token, Listener>> wakes_;
    std::optional<double> scheduledWake_;  // what scheduleWake() was last told
    Token next_ = 1;
    double period_ = 0;
};

}  // namespace quillon
