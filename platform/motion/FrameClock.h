#pragma once
// A clock that ticks once per displayed frame while anyone listens, standing in for
// a display link. Each tick carries the target timestamp: the time (on this clock's
// monotonic seconds) at which the coming frame will be shown, so the first tick of
// an animation already shows movement.
//
// Listeners ask for their screen's refresh rate; the clock ticks at the fastest rate
// asked for, capped at 60 frames a second. QtFrameClock is the real one (a precise
// QTimer); FakeFrameClock lets tests step frames without waiting.
#include <QObject>
#include <functional>
#include <map>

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
    // Removing a token twice, or 0, does nothing. The last removal stops the clock.
    void removeListener(Token token);

    bool isTicking() const { return !listeners_.empty(); }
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

private:
    struct Entry {
        double period;
        Listener listener;
    };
    void retime();

    std::map<Token, Entry> listeners_;
    Token next_ = 1;
    double period_ = 0;
};

}  // namespace quillon
