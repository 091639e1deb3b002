#pragma once
// A frame clock for tests: time moves only when the test says so, and every frame
// boundary passed on the way delivers one tick with its target timestamp (tick time
// plus one period), exactly as the real clock would; every wake passed on the way is
// delivered at its own moment.
#include "platform/motion/FrameClock.h"

namespace quillon {

class FakeFrameClock final : public FrameClock {
    Q_OBJECT

public:
    explicit FakeFrameClock(double start = 100.0, QObject* parent = nullptr);

    double now() const override { return now_; }

    // Moves time forward by `seconds`, ticking at every frame boundary and waking at
    // every wake passed.
    void advance(double seconds);
    // Moves time to the next tick or wake, whichever comes first, and delivers it;
    // false (time unchanged) when idle.
    bool runFrame();
    // Runs frames until the clock stops or `limit` frames ran; returns how many ran.
    int runUntilIdle(int limit = 10000);

    // Ticks and wakes delivered so far (a round of wakes due together counts once).
    int framesDelivered() const { return frames_; }
    int wakesDelivered() const { return wakes_; }

protected:
    void startTicking(double periodSeconds) override;
    void stopTicking() override;
    void scheduleWake(std::optional<double> time) override { wakeAt_ = time; }

private:
    // The moment of the next tick or wake, if any.
    std::optional<double> nextEvent() const;

    double now_;
    double nextTick_ = 0;
    double period_ = 0;
    bool ticking_ = false;
    std::optional<double> wakeAt_;
    int frames_ = 0;
    int wakes_ = 0;
};

}  // namespace quillon
