#pragma once
// One reading of the machine. Absent values mean "unknown" and are shown as "—",
// never as zero.
#include <cstdint>
#include <optional>

#include "platform/system/SystemReadings.h"

namespace quillon {

enum class SystemMemoryPressure { normal, warning, critical };

// Two cumulative byte counters: read and written (disks), received and sent (network).
using SystemBytePair = ByteCounter;

// The matching rates in bytes per second.
struct SystemRatePair {
    double first = 0;
    double second = 0;
    friend bool operator==(const SystemRatePair&, const SystemRatePair&) = default;
};

struct SystemStatusSnapshot {
    std::optional<double> cpu;                  // busy share since the previous sample, 0…1
    std::optional<std::uint64_t> memoryUsed;    // never above memoryTotal
    std::uint64_t memoryTotal = 0;              // physical memory of the machine
    std::optional<SystemMemoryPressure> memoryPressure;
    std::optional<double> gpu;                  // busiest graphics card, 0…1
    std::optional<std::uint64_t> storageTotal;  // the volume holding the home folder
    std::optional<std::uint64_t> storageAvailable;
    std::optional<SystemRatePair> disk;
    std::optional<SystemRatePair> network;
    std::optional<double> cpuTemperature;  // degrees Celsius
    std::optional<double> gpuTemperature;
    std::optional<double> ssdTemperature;

    // Every figure unknown, the memory total from the machine.
    static SystemStatusSnapshot empty();

    friend bool operator==(const SystemStatusSnapshot&, const SystemStatusSnapshot&) = default;
};

}  // namespace quillon
