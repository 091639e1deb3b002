#pragma once
// The real frame clock: a precise QTimer at 1000 / min(refresh rate, 60) ms on the
// GUI thread. X11 without vsync gives no frame times, so the target timestamp is the
// tick's time plus one frame period, measured on a monotonic QElapsedTimer. Wakes
// come from a second, single-shot precise timer armed for the earliest one.
#include <QElapsedTimer>
#include <QTimer>

#include "platform/motion/FrameClock.h"

namespace quillon {

class QtFrameClock final : public FrameClock {
    Q_OBJECT

public:
    explicit QtFrameClock(QObject* parent = nullptr);

    double now() const override;

protected:
    void startTicking(double periodSeconds) override;
    void stopTicking() override;
    void scheduleWake(std::optional<double> time) override;

private:
    QTimer timer_;
    QTimer wakeTimer_;
    QElapsedTimer elapsed_;
    double period_ = 1.0 / 60.0;
};

}  // namespace quillon
