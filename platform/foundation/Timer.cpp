#include "platform/foundation/Timer.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <vector>

namespace quillon {

long long secondTickDue(double now, double interval) {
    const double nearest = std::floor(now + std::max(0.0, interval) + 0.5);
    return static_cast<long long>(std::max(nearest, std::floor(now) + 1));
}

long long secondTickPeriod(double interval) {
    return std::max(1LL, std::llround(std::isfinite(interval) ? interval : 1.0));
}

namespace {

double wallSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

class QtTimer;

// The second tick of one thread: a single precise timer armed for the earliest whole
// second that a timer on the tick is due at, which then fires every one due by then.
class SecondTick final : public QObject {
public:
    // This thread's tick; on the application's thread it goes with the application.
    static SecondTick* current();

    void add(QtTimer* timer);
    void remove(QtTimer* timer);
    void rearm();

private:
    SecondTick();
    void fire();
    bool holds(const QtTimer* timer) const { return std::find(members_.begin(), members_.end(), timer) != members_.end(); }

    QTimer timer_;
    std::vector<QtTimer*> members_;
};

class QtTimer final : public Timer {
public:
    QtTimer() {
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] { fire(); });
    }
    ~QtTimer() override { leaveTick(); }

    void start(double intervalSeconds, bool repeats) override {
        leaveTick();
        timer_.setSingleShot(!repeats);
        timer_.start(static_cast<int>(std::lround(std::max(0.0, intervalSeconds) * 1000.0)));
    }
    void startOnSecondTick(double intervalSeconds, bool repeats) override {
        timer_.stop();
        due = secondTickDue(wallSeconds(), intervalSeconds);
        period = secondTickPeriod(intervalSeconds);
        this->repeats = repeats;
        if (!tick_) tick_ = SecondTick::current();
        tick_->add(this);
    }
    void stop() override {
        timer_.stop();
        leaveTick();
    }
    bool isActive() const override { return timer_.isActive() || onTick; }

    // The tick's view of it.
    void fireFromTick() { fire(); }
    bool onTick = false;
    bool repeats = false;
    long long due = 0;     // the wall-clock second it fires at next
    long long period = 1;  // whole seconds between firings

private:
    void leaveTick() {
        if (onTick && tick_) tick_->remove(this);
        onTick = false;
    }

    QTimer timer_;
    QPointer<SecondTick> tick_;
};

SecondTick::SecondTick() {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { fire(); });
}

SecondTick* SecondTick::current() {
    static thread_local QPointer<SecondTick> tick;
    if (!tick) {
        tick = new SecondTick;
        // Elsewhere it lives as long as the thread's timers may.
        QCoreApplication* app = QCoreApplication::instance();
        if (app && app->thread() == QThread::currentThread()) tick->setParent(app);
    }
    return tick;
}

void SecondTick::add(QtTimer* timer) {
    timer->onTick = true;
    if (!holds(timer)) members_.push_back(timer);
    rearm();
}

void SecondTick::remove(QtTimer* timer) {
    timer->onTick = false;
    std::erase(members_, timer);
    rearm();
}

void SecondTick::rearm() {
    if (members_.empty()) {
        timer_.stop();
        return;
    }
    const double now = wallSeconds();
    long long earliest = std::numeric_limits<long long>::max();
    for (QtTimer* member : members_) {
        // The wall clock was set back: fire at the next second, not after the same time again.
        if (double(member->due) > now + double(member->period) + 1) member->due = static_cast<long long>(std::floor(now)) + 1;
        earliest = std::min(earliest, member->due);
    }
    // Rounded up, so that the timer does not come before the second.
    const double wait = std::ceil((double(earliest) - now) * 1000.0);
    timer_.start(int(std::clamp(wait, 0.0, double(std::numeric_limits<int>::max()))));
}

void SecondTick::fire() {
    // A timer may come a fraction of a millisecond early; a few of them still belong to the second.
    constexpr double kEarly = 0.02;
    const long long second = static_cast<long long>(std::floor(wallSeconds() + kEarly));
    std::vector<QtTimer*> due;
    for (QtTimer* member : members_) {
        if (member->due <= second) due.push_back(member);
    }
    for (QtTimer* member : due) {
        // Stopped, deleted or started anew by an earlier one of this second.
        if (!holds(member) || member->due > second) continue;
        if (member->repeats) {
            // Seconds missed (a suspended machine, a busy thread) are not made up for.
            while (member->due <= second) member->due += member->period;
        } else {
            member->onTick = false;
            std::erase(members_, member);
        }
        member->fireFromTick();
    }
    rearm();
}

}  // namespace

std::unique_ptr<Timer> QtTimerSource::makeTimer() { return std::make_unique<QtTimer>(); }

QtTimerSource& QtTimerSource::shared() {
    static QtTimerSource source;
    return source;
}

}  // namespace quillon
