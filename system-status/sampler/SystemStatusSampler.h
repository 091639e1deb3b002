#pragma once
// Reads the machine once per call of sample(): CPU load, memory in use and pressure,
// GPU utilisation, the home volume's capacity, disk and network throughput and three
// temperatures. CPU, disk and network are differences between two consecutive calls
// (over the monotonic uptime), so the sampler keeps the previous counters.
//
// Not thread-safe: the status store calls it on one worker, one sample at a time.
// Never throws; a figure whose source cannot be read is simply absent.
#include <memory>
#include <optional>

#include "platform/foundation/Clock.h"
#include "platform/system/SystemReadings.h"
#include "system-status/model/SystemRateTracker.h"
#include "system-status/model/SystemStatusSnapshot.h"

namespace quillon {

class SystemStatusSampler {
public:
    SystemStatusSampler(std::shared_ptr<SystemReadings> readings, const Clock& clock);

    SystemStatusSnapshot sample();

private:
    std::optional<double> cpuShare(double uptime);

    std::shared_ptr<SystemReadings> readings_;
    const Clock& clock_;
    std::optional<CpuTicks> cpuPrevious_;
    std::optional<double> cpuTime_;
    SystemRateTracker diskTracker_;
    SystemRateTracker networkTracker_;
};

}  // namespace quillon
