#pragma once
// A frame clock for tests: time moves only when the test says so, and every frame
// boundary passed on the way delivers one tick with its target timestamp (tick time
// plus one period), exactly as the real clock would.
#include "platform/motion/FrameClock.h"

namespace quillon {

class FakeFrameClock final : public FrameClock {
    Q_OBJECT

public:
    explicit FakeFrameClock(double start = 100.0, QObject* parent = nullptr);

    double now() const override { return now_; }

    // Moves time forward by `seconds`, ticking at every frame boundary passed.
    void advance(double seconds);
    // Moves time to the next tick and delivers it; false (time unchanged) when idle.
    bool runFrame();
    // Runs frames until the clock stops or `limit` frames ran; returns how many ran.
    int runUntilIdle(int limit = 10000);

    int framesDelivered() const { return frames_; }

protected:
    void startTicking(double periodSeconds) override;
    void stopTicking() override;

private:
    double now_;
    double nextTick_ = 0;
    double period_ = 0;
    bool ticking_ = false;
    int frames_ = 0;
};

}  // namespace quillon
