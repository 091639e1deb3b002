#include <gtest/gtest.h>

#include "platform/foundation/FakeTime.h"
#include "ui-kit/toast/PanelToastLifetime.h"

using namespace quillon;

namespace {

class ToastLifetimeTest : public ::testing::Test {
protected:
    FakeTime time;
    PanelToastLifetime lifetime{time, time};
    int expiries = 0;

    void start() {
        lifetime.start([this] { ++expiries; });
    }
};

TEST_F(ToastLifetimeTest, ExpiresOnceAfterThreeSeconds) {
    start();
    time.advance(2.999);
    EXPECT_EQ(expiries, 0);
    time.advance(0.001);
    EXPECT_EQ(expiries, 1);
    EXPECT_FALSE(lifetime.isActive());
    time.advance(10);
    EXPECT_EQ(expiries, 1);
}

TEST_F(ToastLifetimeTest, AHeldToastKeepsTheTimeItHadLeft) {
    start();
    time.advance(2.5);
    lifetime.setPaused(true);
    EXPECT_DOUBLE_EQ(lifetime.remaining(), 0.5);
    EXPECT_FALSE(lifetime.deadline().has_value());
    time.advance(10);
    EXPECT_EQ(expiries, 0);

    lifetime.setPaused(false);
    time.advance(0.49);
    EXPECT_EQ(expiries, 0);
    time.advance(0.01);
    EXPECT_EQ(expiries, 1);
}

// A clock the test sets by hand, apart from the timers: the moment a timer fires and
// the moment the lifetime reads need not agree, as with a busy or imprecise loop.
class HandClock final : public Clock {
public:
    double up = 1000;
    Date now() const override { return Date(up); }
    double uptime() const override { return up; }
};

TEST(ToastLifetime, HoldingPastTheDeadlineLeavesNothingAndReleasingExpiresAlmostAtOnce) {
    HandClock clock;
    FakeTime timers;
    PanelToastLifetime lifetime{clock, timers};
    int expiries = 0;
    lifetime.start([&] { ++expiries; });
    clock.up += 3.5;  // the deadline has passed, the timer has not run yet
    lifetime.setPaused(true);
    EXPECT_EQ(lifetime.remaining(), 0);
    lifetime.setPaused(false);
    EXPECT_EQ(expiries, 0);
    timers.advance(0.001);
    EXPECT_EQ(expiries, 1);
}

TEST(ToastLifetime, ATimerThatFiresEarlyOrWhileHeldDoesNothing) {
    HandClock clock;
    FakeTime timers;
    PanelToastLifetime lifetime{clock, timers};
    int expiries = 0;
    lifetime.start([&] { ++expiries; });
    clock.up += 2.9995;      // the timer counts whole milliseconds and runs a little early
    timers.advance(3);
    EXPECT_EQ(expiries, 0);
    EXPECT_TRUE(lifetime.isActive());
    clock.up += 0.0005;      // it waits out the rest instead of hanging on
    timers.advance(0.001);
    EXPECT_EQ(expiries, 1);

    lifetime.start([&] { ++expiries; });
    clock.up += 5;
    lifetime.setPaused(true);
    lifetime.expireIfDue();
    timers.advance(5);
    EXPECT_EQ(expiries, 1) << "held";
}

TEST_F(ToastLifetimeTest, PausingBeforeStartDoesNothing) {
    lifetime.setPaused(true);
    EXPECT_FALSE(lifetime.isPaused());
    start();
    time.advance(3);
    EXPECT_EQ(expiries, 1);
}

TEST_F(ToastLifetimeTest, CancelEndsWithoutTheCallbackAndTheCallbackMayStartAnew) {
    start();
    time.advance(1);
    lifetime.cancel();
    time.advance(5);
    EXPECT_EQ(expiries, 0);

    int rounds = 0;
    std::function<void()> again = [&] {
        ++rounds;
        if (rounds < 3) lifetime.start(again);
    };
    lifetime.start(again);
    time.advance(9);
    EXPECT_EQ(rounds, 3);
    EXPECT_FALSE(lifetime.isActive());
}

}  // namespace
