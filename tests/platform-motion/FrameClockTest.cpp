/*
 * Checks how frame listeners and timed wakes are called, first on a fake clock that the test moves
 * by hand, then on the Qt clock in a running event loop. The fake allows timestamps and counts to
 * be compared closely, while the Qt tests check order and lower bounds, since real timing varies.
 * Listeners and wakes share one token type, and removeListener() cancels either.
 */
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <utility>
#include <vector>

#include "platform/motion/FakeFrameClock.h"
#include "platform/motion/QtFrameClock.h"

using namespace quillon;

TEST(FrameClock, PeriodIsCappedAtSixtyFramesAndUnknownRatesCountAsSixty) {
    struct Case {
        double rate;
        double period;
    };
    // NaN needs its own case because it fails every comparison, so a check for rate <= 0 alone
    // would let it through; infinity would otherwise give a period of zero.
    const Case cases[] = {{60, 1.0 / 60}, {144, 1.0 / 60}, {30, 1.0 / 30}, {0, 1.0 / 60}, {-5, 1.0 / 60},
                          {std::numeric_limits<double>::quiet_NaN(), 1.0 / 60},
                          {std::numeric_limits<double>::infinity(), 1.0 / 60}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(FrameClock::framePeriodFor(c.rate), c.period) << c.rate;
}

TEST(FrameClock, TicksWhileListenedToWithTargetTimestampsOneFrameAhead) {
    FakeFrameClock clock(10.0);
    std::vector<double> targets;
    const FrameClock::Token token = clock.addListener(30, [&](double target) { targets.push_back(target); });
    EXPECT_TRUE(clock.isTicking());
    clock.advance(0.11);  // three frames at 30 Hz
    ASSERT_EQ(targets.size(), 3u);
    // Frames run at 10 + 1/30, 2/30 and 3/30, and each is given the time of the next one, so the
    // first target is 10 + 2/30. The fourth frame, at about 10.133, lies beyond the 0.11 advanced.
    for (size_t i = 0; i < targets.size(); ++i) EXPECT_NEAR(targets[i], 10.0 + (i + 2) / 30.0, 1e-9);

    clock.removeListener(token);
    EXPECT_FALSE(clock.isTicking());
    clock.advance(1.0);
    EXPECT_EQ(targets.size(), 3u);
    clock.removeListener(token);  // twice is harmless
}

TEST(FrameClock, FastestListenerSetsTheRateAndListenersMayLeaveDuringATick) {
    FakeFrameClock clock;
    int slow = 0;
    int fast = 0;
    FrameClock::Token fastToken = 0;
    clock.addListener(30, [&](double) { ++slow; });
    // The token is captured by reference because addListener() returns it only after the lambda is
    // made.
    fastToken = clock.addListener(60, [&](double) {
        if (++fast == 2) clock.removeListener(fastToken);
    });
    EXPECT_DOUBLE_EQ(clock.framePeriod(), 1.0 / 60);
    clock.runFrame();
    clock.runFrame();  // the fast listener leaves; the clock falls back to 30 Hz
    EXPECT_EQ(fast, 2);
    // The slow listener runs on every frame of the faster clock, and is not skipped when the other
    // leaves during the same tick.
    EXPECT_EQ(slow, 2);
    EXPECT_DOUBLE_EQ(clock.framePeriod(), 1.0 / 30);
    clock.runFrame();
    EXPECT_EQ(fast, 2);
    EXPECT_EQ(slow, 3);
}

TEST(FrameClock, WakesComeOnceAtTheirOwnMomentsEarliestFirstAndCanBeCancelled) {
    FakeFrameClock clock(10.0);
    std::vector<std::pair<char, double>> woken;
    // The name is copied into the callback, since the parameter is gone by the time the wake
    // comes.
    auto record = [&](char name) { return [&woken, name](double at) { woken.emplace_back(name, at); }; };
    // Wakes are asked for out of order, so the order of delivery has to come from their moments.
    clock.wakeAt(10.30, record('c'));
    clock.wakeAt(10.10, record('a'));
    const FrameClock::Token cancelled = clock.wakeAt(10.20, record('x'));
    // A wake may ask for the next one, which waits for its own moment.
    clock.wakeAt(10.15, [&](double at) {
        woken.emplace_back('b', at);
        clock.wakeAt(at + 0.5, record('d'));
    });
    EXPECT_FALSE(clock.isTicking()) << "wakes leave the frame ticks off";
    EXPECT_EQ(clock.nextWake(), 10.10);
    clock.removeListener(cancelled);

    // Runs to 10.40: 'a', 'b' and 'c' fall due, while 'd', asked for by 'b' at 10.65, must wait
    // for the next advance.
    clock.advance(0.4);
    const std::vector<std::pair<char, double>> first = {{'a', 10.10}, {'b', 10.15}, {'c', 10.30}};
    EXPECT_EQ(woken, first);
    EXPECT_EQ(clock.wakesDelivered(), 3);
    EXPECT_EQ(clock.nextWake(), 10.15 + 0.5);
    clock.advance(1.0);
    ASSERT_EQ(woken.size(), 4u);
    EXPECT_EQ(woken.back(), std::make_pair('d', 10.15 + 0.5));
    EXPECT_EQ(clock.nextWake(), std::nullopt);
    EXPECT_FALSE(clock.runFrame()) << "nothing left to run";
}

TEST(QtFrameClock, DeliversFramesOnTheEventLoopUntilTheLastListenerLeaves) {
    QtFrameClock clock;
    QEventLoop loop;
    int frames = 0;
    double lastTarget = 0;
    FrameClock::Token token = 0;
    token = clock.addListener(60, [&](double target) {
        EXPECT_GT(target, clock.now());  // the coming frame lies ahead
        EXPECT_GT(target, lastTarget);
        lastTarget = target;
        if (++frames == 3) {
            // Leaving from inside its own callback must stop the clock, or a fourth frame could
            // follow.
            clock.removeListener(token);
            loop.quit();
        }
    });
    QTimer::singleShot(2000, &loop, &QEventLoop::quit);  // a guard, not a wait
    loop.exec();
    EXPECT_EQ(frames, 3);
    EXPECT_FALSE(clock.isTicking());
}

TEST(QtFrameClock, AWakeComesOnTheEventLoopNotBeforeItsMoment) {
    QtFrameClock clock;
    QEventLoop loop;
    const double asked = clock.now() + 0.03;
    double woken = 0;
    double calledAt = 0;
    clock.wakeAt(asked, [&](double at) {
        woken = at;
        calledAt = clock.now();
        loop.quit();
    });
    // Due 20 ms before the other wake, so it would fire while the loop still runs if cancelling
    // failed.
    const FrameClock::Token cancelled = clock.wakeAt(asked - 0.02, [&](double) { ADD_FAILURE() << "cancelled"; });
    clock.removeListener(cancelled);
    QTimer::singleShot(2000, &loop, &QEventLoop::quit);  // a guard, not a wait
    loop.exec();
    ASSERT_GT(woken, 0) << "no wake";
    // The call itself may come up to 1 ms early by the clock, but the moment handed to the
    // callback may not.
    EXPECT_GE(calledAt, asked - 0.001);
    EXPECT_GE(woken, asked);
    EXPECT_EQ(clock.nextWake(), std::nullopt);
}
