#pragma once
// A frame-driven animation for the toast's slide: 60 frames a second from a timer
// source, each frame handing the eased value of the time elapsed on the clock's
// uptime (0 to 1) to `step`. The last frame hands exactly the curve's end value.
// One object is reused for every slide; starting it again replaces the running
// slide, even from inside a step.
#include <QEasingCurve>
#include <functional>
#include <memory>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Timer.h"

namespace quillon {

class ToastSlideAnimation {
public:
    using Step = std::function<void(double value)>;

    static constexpr double framesPerSecond = 60;

    ToastSlideAnimation(const Clock& clock, TimerSource& timers);

    void start(double duration, QEasingCurve curve, Step step);
    // Stops without a further step.
    void stop();
    bool isRunning() const { return running_; }

private:
    void frame();

    const Clock& clock_;
    std::unique_ptr<Timer> timer_;
    double duration_ = 0;
    double startedAt_ = 0;
    QEasingCurve curve_;
    Step step_;
    bool running_ = false;
};

}  // namespace quillon
