/*
 * Builds one snapshot of the machine's state per call by pulling raw readings and passing them to
 * the helpers that interpret them. Each reading goes through guarded, so a failing source leaves
 * the rest of the snapshot intact. CPU, disk and network need an earlier reading to compare with,
 * and that state lives in the sampler between calls.
 */
#include "system-status/sampler/SystemStatusSampler.h"

#include <cmath>
#include <exception>

#include "system-status/sampler/MemoryFigures.h"
#include "system-status/sampler/SystemStatusAccounting.h"
#include "system-status/sampler/SystemTemperatureReader.h"

namespace quillon {

namespace {

// A reading that throws (out of memory while parsing) only loses its own figure.
template <typename Read>
auto guarded(Read read) -> decltype(read()) {
    // The fallback is a value-initialised result, an empty optional for the callers here. Readings
    // that are not optional themselves are wrapped in one, so that failure stays distinct from a
    // value.
    try {
        return read();
    } catch (const std::exception&) {
        return {};
    }
}

std::optional<double> busiestGpu(const std::vector<double>& percents) {
    std::optional<double> busiest;
    for (double percent : percents) {
        // Percentages outside 0 to 100 are skipped, not clamped, so one bad device cannot pose as
        // the busiest.
        if (!std::isfinite(percent) || percent < 0 || percent > 100) continue;
        if (!busiest || percent / 100.0 > *busiest) busiest = percent / 100.0;
    }
    return busiest;
}

}  // namespace

SystemStatusSampler::SystemStatusSampler(std::shared_ptr<SystemReadings> readings, const Clock& clock)
    : readings_(std::move(readings)), clock_(clock) {}

std::optional<double> SystemStatusSampler::cpuShare(double uptime) {
    auto ticks = guarded([&] { return readings_->cpuTicks(); });
    // Forgetting the old counters makes the next good reading a new starting point: it gives no
    // share, and the one after it does.
    if (!ticks) {
        cpuPrevious_.reset();
        cpuTime_.reset();
        return std::nullopt;
    }
    std::optional<double> share;
    // A share needs a previous reading less than 10 seconds old, a total that has grown (so never
    // a division by zero) and a busy count that has not gone back. From busy 200 of 1000 to 260 of
    // 1200 it is 60 / 200 = 0.3.
    if (cpuPrevious_ && cpuTime_ && uptime - *cpuTime_ < 10.0 && cpuPrevious_->total < ticks->total &&
        ticks->busy >= cpuPrevious_->busy) {
        const double busy = static_cast<double>(ticks->busy - cpuPrevious_->busy);
        const double total = static_cast<double>(ticks->total - cpuPrevious_->total);
        share = std::min(busy / total, 1.0);
    }
    // Stored even when no share came out, so the next call measures from here.
    cpuPrevious_ = ticks;
    cpuTime_ = uptime;
    return share;
}

SystemStatusSnapshot SystemStatusSampler::sample() {
    // Read once, so that CPU, disk and network rates use the same time.
    const double uptime = clock_.uptime();
    SystemStatusSnapshot snapshot;
    // Must come before the memory in use, which is capped by it.
    snapshot.memoryTotal = guarded([&] { return std::optional(readings_->physicalMemory()); }).value_or(0);

    snapshot.cpu = cpuShare(uptime);

    const auto memory = guarded([&] { return readings_->memoryInfo(); });
    if (memory) snapshot.memoryUsed = MemoryFigures::used(*memory, snapshot.memoryTotal);
    snapshot.memoryPressure = MemoryFigures::pressure(guarded([&] { return readings_->memoryStall(); }), memory);

    // statvfs gives one "available" figure (blocks free to unprivileged users); it
    // stands for both the important-usage and the immediately-free value.
    if (auto volume = guarded([&] { return readings_->homeVolume(); })) {
        if (auto storage = SystemStatusAccounting::storageCapacity(volume->total, volume->available, volume->available)) {
            snapshot.storageTotal = storage->first;
            snapshot.storageAvailable = storage->second;
        }
    }

    snapshot.disk = diskTracker_.update(guarded([&] { return readings_->diskCounters(); }), uptime);
    snapshot.network = networkTracker_.update(guarded([&] { return readings_->networkCounters(); }), uptime);
    snapshot.gpu = busiestGpu(guarded([&] { return std::optional(readings_->gpuBusyPercents()); }).value_or(std::vector<double>{}));

    const auto temperatures =
        SystemTemperatureReader::read(guarded([&] { return std::optional(readings_->temperatureSources()); })
                                          .value_or(TemperatureSources{}));
    snapshot.cpuTemperature = temperatures.cpu;
    snapshot.gpuTemperature = temperatures.gpu;
    snapshot.ssdTemperature = temperatures.ssd;
    return snapshot;
}

}  // namespace quillon
