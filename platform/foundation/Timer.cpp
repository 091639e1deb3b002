#include "platform/foundation/Timer.h"

#include <QTimer>
#include <cmath>

namespace quillon {

namespace {

class QtTimer final : public Timer {
public:
    QtTimer() {
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] { fire(); });
    }
    void start(double intervalSeconds, bool repeats) override {
        timer_.setSingleShot(!repeats);
        timer_.start(static_cast<int>(std::lround(std::max(0.0, intervalSeconds) * 1000.0)));
    }
    void stop() override { timer_.stop(); }
    bool isActive() const override { return timer_.isActive(); }

private:
    QTimer timer_;
};

}  // namespace

std::unique_ptr<Timer> QtTimerSource::makeTimer() { return std::make_unique<QtTimer>(); }

QtTimerSource& QtTimerSource::shared() {
    static QtTimerSource source;
    return source;
}

}  // namespace quillon
