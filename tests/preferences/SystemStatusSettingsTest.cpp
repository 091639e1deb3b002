/*
 * Covers the order and visibility of the system metrics and the refresh intervals that may be
 * stored. A move takes the metric, the metric to place it before (or none for the end) and whether
 * it is displayed, so one call can change both the order and the displayed set. Reading JSON is
 * strict about names, keys and numbers, with one special case for an older default order.
 */
#include <gtest/gtest.h>

#include "preferences/SystemMetricConfiguration.h"
#include "preferences/SystemRefreshInterval.h"

using namespace quillon;
using M = SystemMetric;

TEST(SystemMetricConfiguration, MoveReordersAndShowsOrHides) {
    SystemMetricConfiguration configuration;
    configuration.move(M::gpu, M::gpu, true);
    EXPECT_EQ(configuration, SystemMetricConfiguration()) << "moving a metric before itself changes nothing";

    // No target means the end. Disk is already last, so the order stays as it was and only the
    // displayed set grows.
    configuration.move(M::disk, std::nullopt, true);
    EXPECT_EQ(configuration.order, SystemMetricConfiguration().order);
    EXPECT_EQ(configuration.displayed, (std::set<M>{M::cpu, M::disk}));

    configuration = {};
    // Cpu leaves the front and lands directly before network. Passing false also removes it from
    // the displayed set, which held nothing else.
    configuration.move(M::cpu, M::network, false);
    EXPECT_EQ(configuration.order, (std::vector<M>{M::memory, M::gpu, M::storage, M::cpu, M::network, M::disk}));
    EXPECT_TRUE(configuration.displayed.empty());

    configuration.move(M::disk, M::memory, true);
    EXPECT_EQ(configuration.order, (std::vector<M>{M::disk, M::memory, M::gpu, M::storage, M::cpu, M::network}));

    configuration.order = {M::cpu, M::memory};
    // The displayed set must stay untouched as well, or it would hold a metric that has no place
    // in the order.
    configuration.move(M::gpu, M::cpu, true);
    EXPECT_EQ(configuration.order, (std::vector<M>{M::cpu, M::memory})) << "a metric not in the order is left alone";
    EXPECT_FALSE(configuration.displayed.count(M::gpu));
}

TEST(SystemMetricConfiguration, JsonReadsTheEarlierDefaultOrderAsToday) {
    EXPECT_EQ(json::dump(SystemMetricConfiguration().toJson()),
              R"({"order":["cpu","memory","gpu","storage","network","disk"],"displayed":["cpu"]})");
    auto read = [](const char* text) { return SystemMetricConfiguration::fromJson(Json::parse(text)); };
    // This exact order, with disk before network, is replaced by the present default. The repeated
    // cpu collapses because the displayed metrics form a set.
    EXPECT_EQ(read(R"({"order":["cpu","memory","gpu","storage","disk","network"],"displayed":["cpu","cpu"]})"),
              SystemMetricConfiguration());
    // Disk also precedes network here, but memory comes first, so this is a user's own order and
    // is kept as written.
    EXPECT_EQ(read(R"({"order":["memory","cpu","gpu","storage","disk","network"],"displayed":[]})").order,
              (std::vector<M>{M::memory, M::cpu, M::gpu, M::storage, M::disk, M::network}));
    EXPECT_THROW(read(R"({"order":["cpu","fan"],"displayed":[]})"), DecodingError);
    EXPECT_THROW(read(R"({"order":["cpu"]})"), DecodingError);
    EXPECT_THROW(read(R"({"displayed":["cpu"]})"), DecodingError);
}

TEST(SystemRefreshInterval, OnlyOneTwoAndFiveSecondsAreRead) {
    EXPECT_EQ(systemRefreshIntervalFromJson(Json(1)), SystemRefreshInterval::oneSecond);
    EXPECT_EQ(systemRefreshIntervalFromJson(Json(2)), SystemRefreshInterval::twoSeconds);
    EXPECT_EQ(systemRefreshIntervalFromJson(Json(5)), SystemRefreshInterval::fiveSeconds);
    EXPECT_EQ(toJson(SystemRefreshInterval::fiveSeconds), Json(5));
    // The string "2" and the fraction 2.5 are refused rather than converted or rounded to a
    // permitted interval.
    for (const Json& bad : {Json(3), Json(0), Json(-2), Json("2"), Json(2.5)}) {
        EXPECT_THROW(systemRefreshIntervalFromJson(bad), DecodingError) << bad.dump();
    }
}
