// Timers that keep time in seconds fire on one shared tick at the whole seconds of the
// wall clock, so that those falling in the same second wake the thread once.
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <vector>

#include "platform/foundation/FakeTime.h"
#include "platform/foundation/Timer.h"

using namespace quillon;

namespace {

TEST(SecondTick, TheDueSecondIsWholeAndNeverTheRunningOne) {
    struct Case {
        double now;
        double interval;
        long long due;
    };
    for (const Case& entry : {Case{10.3, 1, 11}, Case{10.6, 1, 12}, Case{10.0, 1, 11}, Case{10.3, 2, 12},
                              Case{10.3, 0, 11}, Case{10.3, 0.2, 11}, Case{10.9, 0.05, 11}, Case{10.3, 9.6, 20},
                              Case{10.3, 9.71, 20}, Case{10.3, 10.21, 21}, Case{10.7, -3, 11}}) {
        EXPECT_EQ(secondTickDue(entry.now, entry.interval), entry.due) << entry.now << " + " << entry.interval;
    }
    EXPECT_EQ(secondTickPeriod(0.5), 1);
    EXPECT_EQ(secondTickPeriod(2), 2);
    EXPECT_EQ(secondTickPeriod(4.6), 5);
}

// A clock started first, a sample asked for a little later and a paced send later still
// all fire at whole seconds: twelve seconds cost twelve wake-ups, not one per timer.
TEST(SecondTick, TimersStartedApartFireTogetherAtWholeSeconds) {
    FakeTime time(Date(1000.0));
    std::vector<double> clockTicks;
    std::vector<double> samples;
    std::vector<double> sends;
    auto clock = time.makeTimer();
    clock->setCallback([&] { clockTicks.push_back(time.now().seconds); });
    auto sample = time.makeTimer();
    sample->setCallback([&] { samples.push_back(time.now().seconds); });
    auto send = time.makeTimer();
    send->setCallback([&] { sends.push_back(time.now().seconds); });

    clock->startOnSecondTick(1, true);
    time.advance(0.3);
    sample->startOnSecondTick(2, false);
    time.advance(0.4);
    send->startOnSecondTick(9.6, false);  // 1010.3: the nearest second
    const int before = time.wakeCount();
    time.advance(12);
    EXPECT_EQ(time.wakeCount() - before, 12);

    ASSERT_EQ(clockTicks.size(), 12u);
    for (size_t i = 0; i < clockTicks.size(); ++i) EXPECT_NEAR(clockTicks[i], 1001.0 + double(i), 1e-6);
    ASSERT_EQ(samples.size(), 1u);
    EXPECT_NEAR(samples[0], 1002.0, 1e-6);
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_NEAR(sends[0], 1010.0, 1e-6);
    EXPECT_FALSE(sample->isActive());

    // Exact timers keep their own moments.
    clock->stop();
    EXPECT_FALSE(clock->isActive());
    auto exact = time.makeTimer();
    exact->start(0.5, false);
    const int beforeExact = time.wakeCount();
    time.advance(0.6);
    EXPECT_EQ(time.wakeCount() - beforeExact, 1);
    EXPECT_FALSE(exact->isActive());
}

// On the real event loop: two timers on the tick started apart fire in the same wake-up.
TEST(SecondTick, QtTimersOnTheTickFireInOneWakeUp) {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    ASSERT_NE(dispatcher, nullptr);
    int sleeps = 0;  // times the thread went to wait: each wake-up follows one
    QObject context;
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, &context, [&] { ++sleeps; });

    QtTimerSource source;
    std::vector<int> first;
    std::vector<int> second;
    auto a = source.makeTimer();
    a->setCallback([&] { first.push_back(sleeps); });
    auto b = source.makeTimer();
    b->setCallback([&] { second.push_back(sleeps); });
    a->startOnSecondTick(1, true);
    // The other starts a third of a second later, from the loop.
    QTimer::singleShot(330, &context, [&] { b->startOnSecondTick(1, true); });

    bool gaveUp = false;
    QTimer::singleShot(20000, &context, [&] { gaveUp = true; });
    while (second.size() < 3 && !gaveUp) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    ASSERT_GE(second.size(), 3u) << "the timers did not fire within 20 s";
    a->stop();
    b->stop();
    EXPECT_FALSE(a->isActive());

    // Every firing of the second shares its wake-up with one of the first.
    const std::set<int> firstWakes(first.begin(), first.end());
    for (int wake : second) EXPECT_TRUE(firstWakes.count(wake)) << "a wake-up of its own: " << wake;
    EXPECT_EQ(std::set<int>(second.begin(), second.end()).size(), second.size());
}

}  // namespace
