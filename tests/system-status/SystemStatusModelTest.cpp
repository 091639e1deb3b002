/*
 * Covers the text and number side of the system status model: formatting readings, turning byte
 * counters into rates, and naming and ordering the metrics. An unknown or unusable reading must
 * come out as a dash, and a rate that cannot be worked out as no value at all. The tracker keeps
 * the previous counters between calls, so the order of the updates in its tests matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "system-status/model/SystemMetricText.h"
#include "system-status/model/SystemRateTracker.h"
#include "system-status/model/SystemStatusFormat.h"

namespace quillon {
namespace {

namespace format = SystemStatusFormat;

TEST(SystemStatusFormat, PrintsEveryReadingAndTheDashForUnknown) {
    const QString dash = QStringLiteral("—");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        QString actual;
        QString expected;
    };
    // Halves round up: 0.005 is 0.5 % and prints 1%. Storage counts in powers of 1000 and memory
    // in powers of 1024, so 17,179,869,184 bytes are exactly 16 GB of memory. Storage keeps a
    // decimal below 100 GB even if rounding then reaches it, which is why 99.95 prints as 100.0
    // GB.
    const Case cases[] = {
        {format::percent(0.005), "1%"},
        {format::percent(0.004), "0%"},
        {format::percent(0.37), "37%"},
        {format::percent(std::nullopt), dash},
        {format::percent(nan), dash},
        {format::capacity(99'950'000'000ull), "100.0 GB"},
        {format::capacity(100'000'000'000ull), "100 GB"},
        {format::capacity(75'300'000'000ull), "75.3 GB"},
        {format::capacity(std::nullopt), dash},
        {format::memoryCapacity(17'179'869'184ull), "16 GB"},
        {format::memoryCapacity(9'126'805'504ull), "8.5 GB"},
        {format::memoryCapacity(std::nullopt), dash},
        {format::temperature(46.5), "47°C"},
        {format::temperature(46.4), "46°C"},
        {format::temperature(inf), dash},
        {format::temperature(std::nullopt), dash},
        {format::rateText(999), "999 B/s"},
        {format::rateText(1000), "1 KB/s"},
        {format::rateText(1'500'000), "1.5 MB/s"},
        {format::rateText(2'500'000'000.0), "2.5 GB/s"},
        {format::rateText(-1), dash},
        {format::rateText(nan), dash},
        {format::rateText(std::nullopt), dash},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
    // Huge values print without an integer conversion that would overflow.
    EXPECT_TRUE(format::percent(1e300).endsWith(QLatin1Char('%')));
    // 1e300 as a percentage is 1e302, which has 303 digits; the sign makes 304.
    EXPECT_EQ(format::percent(1e300).size(), 304);
    EXPECT_EQ(format::rate(999), std::pair(QStringLiteral("999"), QStringLiteral("B/s")));
    EXPECT_EQ(format::rate(-1), std::pair(dash, QString()));
}

TEST(SystemRateTracker, TurnsCountersIntoRatesFromTheSecondSample) {
    SystemRateTracker tracker;
    // One sample has nothing to be compared with, so the first update yields no rate.
    EXPECT_FALSE(tracker.update(std::map<std::string, SystemBytePair>{{"a", {100, 50}}}, 10.0));
    // b is new: it contributes only from its next sample.
    EXPECT_EQ(tracker.update(std::map<std::string, SystemBytePair>{{"a", {300, 150}}, {"b", {5, 5}}}, 12.0),
              (SystemRatePair{100, 50}));
    // The rate is summed over the counters: a did not move and adds 0, while b adds (15 - 5) / 2 =
    // 5 and (25 - 5) / 2 = 10.
    EXPECT_EQ(tracker.update(std::map<std::string, SystemBytePair>{{"a", {300, 150}}, {"b", {15, 25}}}, 14.0),
              (SystemRatePair{5, 10}));
}

TEST(SystemRateTracker, StartsOverAfterResetsGapsAndMissingCounters) {
    SystemRateTracker tracker;
    tracker.update(std::map<std::string, SystemBytePair>{{"a", {300, 150}}}, 1.0);
    // A counter that went down contributes nothing; the new values are kept.
    EXPECT_FALSE(tracker.update(std::map<std::string, SystemBytePair>{{"a", {10, 160}}}, 2.0));
    // Only the first number fell, yet the pair was dropped as a whole. Storing it anyway lets the
    // next sample give (20 - 10) / 1 = 10 at once.
    EXPECT_EQ(tracker.previous.at("a"), (SystemBytePair{10, 160}));
    EXPECT_EQ(tracker.update(std::map<std::string, SystemBytePair>{{"a", {20, 170}}}, 3.0), (SystemRatePair{10, 10}));

    EXPECT_FALSE(tracker.update(std::map<std::string, SystemBytePair>{{"a", {40, 190}}}, 13.0));  // 10 s gap
    // Equal times would mean dividing by zero, so no rate is given.
    EXPECT_FALSE(tracker.update(std::map<std::string, SystemBytePair>{{"a", {50, 200}}}, 13.0));  // no time passed
    // A missing reading clears the stored counters, so the sample after it counts as a first one
    // again.
    EXPECT_FALSE(tracker.update(std::nullopt, 14.0));
    EXPECT_TRUE(tracker.previous.empty());
    EXPECT_FALSE(tracker.update(std::map<std::string, SystemBytePair>{{"a", {60, 210}}}, 15.0));
    EXPECT_FALSE(tracker.update(std::map<std::string, SystemBytePair>{}, 16.0));
}

TEST(SystemMetricText, TitlesInBothLanguagesAndTheMenuMetrics) {
    EXPECT_EQ(title(SystemMetric::storage, true), "Storage");
    EXPECT_EQ(title(SystemMetric::storage, false), "存储空间");
    EXPECT_EQ(title(SystemMetric::disk, false), "磁盘活动");
    EXPECT_EQ(title(SystemMetric::network, true), "Network Traffic");
    EXPECT_EQ(title(SystemRefreshInterval::oneSecond, true), "1 second");
    EXPECT_EQ(title(SystemRefreshInterval::twoSeconds, false), "2 秒（默认）");
    EXPECT_EQ(title(SystemRefreshInterval::fiveSeconds, false), "5 秒");

    SystemMetricConfiguration configuration;
    EXPECT_EQ(menuMetrics(configuration), std::vector{SystemMetric::cpu});
    configuration.displayed = {SystemMetric::disk, SystemMetric::cpu, SystemMetric::network};
    // The metrics come back as cpu, network, disk, not in the order they were written above.
    EXPECT_EQ(menuMetrics(configuration), (std::vector{SystemMetric::cpu, SystemMetric::network, SystemMetric::disk}));
    // An empty choice is respected and does not fall back to the default cpu.
    configuration.displayed.clear();
    EXPECT_TRUE(menuMetrics(configuration).empty());
}

}  // namespace
}  // namespace quillon
