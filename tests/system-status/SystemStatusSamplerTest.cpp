/*
 * Feeds scripted readings and a hand-moved clock to the sampler, checks which figures a snapshot
 * carries, and then checks the memory and storage arithmetic directly. Rates compare two samples,
 * so a test sets the readings, samples, advances the clock, changes the readings and samples
 * again; the order of these steps decides the result. An unknown figure is an empty optional, kept
 * apart from a present zero. The last test uses the real machine's readings, so it can check
 * bounds but no exact values.
 */
#include <gtest/gtest.h>

#include "platform/foundation/FakeTime.h"
#include "platform/system/FakeSystemReadings.h"
#include "platform/system/LinuxSystemReadings.h"
#include "system-status/sampler/MemoryFigures.h"
#include "system-status/sampler/SystemStatusAccounting.h"
#include "system-status/sampler/SystemStatusSampler.h"

namespace quillon {
namespace {

// Sets just these two fields; a test of the fallback without an available value fills in the parts
// itself.
MemoryInfo memory(std::optional<std::uint64_t> total, std::optional<std::uint64_t> available) {
    MemoryInfo info;
    info.total = total;
    info.available = available;
    return info;
}

class SamplerTest : public ::testing::Test {
protected:
    std::shared_ptr<FakeSystemReadings> readings = std::make_shared<FakeSystemReadings>();
    FakeTime time;
    // Declared last because it is built from the two members above. The test keeps its own pointer
    // to the readings, so what it writes there is what the next sample sees.
    SystemStatusSampler sampler{readings, time};
};

TEST_F(SamplerTest, CpuShareIsTheBusyPartOfTheTicksSinceTheLastSample) {
    readings->cpu = CpuTicks{1000, 4000};
    EXPECT_FALSE(sampler.sample().cpu);  // first sample
    time.advance(2);
    // 300 more busy ticks out of 1000 more in total give 0.3.
    readings->cpu = CpuTicks{1300, 5000};
    EXPECT_DOUBLE_EQ(*sampler.sample().cpu, 0.3);

    time.advance(12);  // too long ago: no share, but the reading is kept
    readings->cpu = CpuTicks{1600, 6000};
    EXPECT_FALSE(sampler.sample().cpu);
    time.advance(1);
    readings->cpu = CpuTicks{1700, 6000};  // total did not grow
    EXPECT_FALSE(sampler.sample().cpu);
    time.advance(1);
    // Also shows that the refused sample before became the new base: against its 1700 busy ticks
    // 1650 is a fall, while against the older 1600 it would be a rise and give a share.
    readings->cpu = CpuTicks{1650, 6100};  // busy went down
    EXPECT_FALSE(sampler.sample().cpu);
    time.advance(1);
    // Measured from 1650 and 6100: 250 busy ticks in 100 total ticks.
    readings->cpu = CpuTicks{1900, 6200};  // more busy than total ticks: capped
    EXPECT_DOUBLE_EQ(*sampler.sample().cpu, 1.0);

    readings->cpu.reset();  // a failed read forgets the previous ticks
    time.advance(1);
    EXPECT_FALSE(sampler.sample().cpu);
    // Had the ticks from before the failed read been kept, 100 busy out of 100 total would give a
    // share here.
    readings->cpu = CpuTicks{2000, 6300};
    time.advance(1);
    EXPECT_FALSE(sampler.sample().cpu);
}

TEST_F(SamplerTest, DiskAndNetworkRatesAppearFromTheSecondSample) {
    readings->disks = ByteCounters{{"sda", {1000, 2000}}};
    readings->networks = ByteCounters{{"eth0", {10, 20}}};
    const auto first = sampler.sample();
    EXPECT_FALSE(first.disk);
    EXPECT_FALSE(first.network);
    time.advance(2);
    // 2000 bytes in two seconds give 1000 per second; the unchanged second counter gives a known
    // rate of 0, not an unknown one.
    readings->disks = ByteCounters{{"sda", {3000, 2000}}};
    readings->networks = ByteCounters{{"eth0", {410, 820}}};
    const auto second = sampler.sample();
    EXPECT_EQ(second.disk, (SystemRatePair{1000, 0}));
    EXPECT_EQ(second.network, (SystemRatePair{200, 400}));
}

TEST_F(SamplerTest, MemoryStorageGpuAndTemperaturesFillTheSnapshot) {
    readings->memory = 8ull << 30;
    readings->meminfo = memory(8ull << 30, 6ull << 30);
    readings->stall = MemoryStall{0.0, 0.0};
    readings->volume = VolumeCapacity{500'000'000'000, 20'000'000'000};
    // Of the two percentages in range, 20 and 55, the larger is shown, as a share between 0 and 1.
    readings->gpus = {20, 140, 55, -1};
    readings->temperatures.sensors = {{"coretemp", "Package id 0", 1, 0, 50.0}, {"nvme", "Composite", 1, 0, 40.0}};
    const auto snapshot = sampler.sample();
    EXPECT_EQ(snapshot.memoryTotal, 8ull << 30);
    EXPECT_EQ(snapshot.memoryUsed, 2ull << 30);
    EXPECT_EQ(snapshot.memoryPressure, SystemMemoryPressure::normal);
    EXPECT_EQ(snapshot.storageTotal, 500'000'000'000ull);
    EXPECT_EQ(snapshot.storageAvailable, 20'000'000'000ull);
    EXPECT_DOUBLE_EQ(*snapshot.gpu, 0.55);  // 140 % is not a reading
    EXPECT_EQ(snapshot.cpuTemperature, 50.0);
    EXPECT_EQ(snapshot.ssdTemperature, 40.0);
    EXPECT_FALSE(snapshot.gpuTemperature);
}

TEST_F(SamplerTest, EverySourceMissingLeavesEveryFigureUnknown) {
    readings->gpus = {};
    // The second round matters because rates could first appear there; with no counters to compare
    // they must stay unknown.
    for (int i = 0; i < 2; ++i) {
        const auto snapshot = sampler.sample();
        time.advance(1);
        SystemStatusSnapshot expected;
        expected.memoryTotal = readings->memory;
        EXPECT_EQ(snapshot, expected);
    }
}

TEST(MemoryFigures, UsedMemoryIsTotalMinusAvailableWithinBounds) {
    const std::uint64_t kB = 1024;
    MemoryInfo info = memory(1000 * kB, 400 * kB);
    EXPECT_EQ(MemoryFigures::used(info, 2000 * kB), 600 * kB);
    EXPECT_EQ(MemoryFigures::used(info, 500 * kB), 500 * kB);  // capped at the physical memory
    // More available than total would wrap round in unsigned subtraction, so the result has to
    // stop at zero.
    info.available = 1200 * kB;
    EXPECT_EQ(MemoryFigures::used(info, 2000 * kB), 0u);  // a present zero, not unknown
    // Without MemAvailable: free + buffers + page cache + reclaimable slab − shared memory.
    MemoryInfo old = memory(1000 * kB, std::nullopt);
    // These parts make 100 + 50 + 300 + 50 − 100 = 400 kB available, so 600 kB of the 1000 are
    // used. Losing one part, as with the page cache below, makes the whole figure unknown.
    old.free = 100 * kB;
    old.buffers = 50 * kB;
    old.cached = 300 * kB;
    old.reclaimableSlab = 50 * kB;
    old.shared = 100 * kB;
    EXPECT_EQ(MemoryFigures::used(old, 2000 * kB), 600 * kB);
    old.cached.reset();
    EXPECT_FALSE(MemoryFigures::used(old, 2000 * kB));
    EXPECT_FALSE(MemoryFigures::used(memory(std::nullopt, 1), 2000 * kB));
}

TEST(MemoryFigures, PressureFromStallAveragesAndTheAvailableShare) {
    using P = SystemMemoryPressure;
    // With a total of 100, the available amount is also the percentage.
    const auto info = [](std::uint64_t availablePercent) {
        return std::optional(memory(100, availablePercent));
    };
    struct Case {
        std::optional<MemoryStall> stall;
        std::optional<MemoryInfo> info;
        std::optional<P> expected;
    };
    // The worse signal decides: 14 percent available warns although the stall averages are zero,
    // and a stall of 10 warns although half the memory is available. 15 percent is the lowest
    // share here that still counts as normal.
    const Case cases[] = {
        {MemoryStall{1.0, 0.0}, info(50), P::normal},
        {MemoryStall{10.0, 0.0}, info(50), P::warning},
        {MemoryStall{50.0, 10.0}, info(50), P::critical},
        {MemoryStall{0.0, 0.0}, info(14), P::warning},
        {MemoryStall{0.0, 0.0}, info(4), P::critical},
        {std::nullopt, info(15), P::normal},  // no PSI: the share alone
        {std::nullopt, info(4), P::critical},
        {MemoryStall{12.0, std::nullopt}, std::nullopt, P::warning},
        {std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(MemoryFigures::pressure(c.stall, c.info), c.expected);
}

TEST(SystemStatusAccounting, StorageCapacityPrefersImportantUsageAndCapsAtTheTotal) {
    using SystemStatusAccounting::storageCapacity;
    const std::int64_t GB = 1'000'000'000;
    using Pair = std::pair<std::uint64_t, std::uint64_t>;
    // A negative second argument is no reading, so the third one is used; when both are usable,
    // the second wins even if the third is smaller.
    EXPECT_EQ(storageCapacity(500 * GB, -1, 20 * GB), Pair(500 * GB, 20 * GB));
    EXPECT_EQ(storageCapacity(500 * GB, 600 * GB, 1), Pair(500 * GB, 500 * GB));
    EXPECT_EQ(storageCapacity(500 * GB, 30 * GB, 20 * GB), Pair(500 * GB, 30 * GB));
    EXPECT_FALSE(storageCapacity(0, 1, 1));
    EXPECT_FALSE(storageCapacity(std::nullopt, 1, 1));
    EXPECT_FALSE(storageCapacity(500 * GB, std::nullopt, -1));
}

TEST(SystemStatusSampler, ReadsThisMachineWithoutFailing) {
    FakeTime time;
    SystemStatusSampler sampler(std::make_shared<LinuxSystemReadings>(), time);
    const auto first = sampler.sample();
    time.advance(1);
    const auto second = sampler.sample();
    EXPECT_GT(second.memoryTotal, 0u);
    EXPECT_EQ(second.memoryTotal, first.memoryTotal);
    // An unknown figure counts as zero and passes, since a machine may not offer it. Available
    // storage without a total would still fail.
    EXPECT_LE(second.memoryUsed.value_or(0), second.memoryTotal);
    EXPECT_LE(second.cpu.value_or(0), 1.0);
    EXPECT_LE(second.storageAvailable.value_or(0), second.storageTotal.value_or(0));
}

}  // namespace
}  // namespace quillon
