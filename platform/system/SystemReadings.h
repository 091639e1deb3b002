#pragma once
// The raw figures of the machine, as the system-status sampler asks for them. Every
// reading may be missing (containers, CI, unusual kernels): it is then absent and the
// sampler shows that figure as unknown. Implementations never throw and never block
// for long; they are called from the sampler's worker thread, one call at a time.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quillon {

// Cumulative CPU time in clock ticks since boot, summed over all processors.
struct CpuTicks {
    std::uint64_t busy = 0;
    std::uint64_t total = 0;
    friend bool operator==(const CpuTicks&, const CpuTicks&) = default;
};

// The memory figures the kernel reports, in bytes; each may be missing.
struct MemoryInfo {
    std::optional<std::uint64_t> total;
    std::optional<std::uint64_t> available;
    std::optional<std::uint64_t> free;
    std::optional<std::uint64_t> buffers;
    std::optional<std::uint64_t> cached;
    std::optional<std::uint64_t> reclaimableSlab;
    std::optional<std::uint64_t> shared;
};

// The memory pressure-stall figures ("some" and "full" avg10, in percent).
struct MemoryStall {
    std::optional<double> someAvg10;
    std::optional<double> fullAvg10;
};

// The capacity of the volume holding a folder, in bytes.
struct VolumeCapacity {
    std::int64_t total = 0;
    std::int64_t available = 0;
};

// Two cumulative byte counters of one device or interface: read and written for
// disks, received and sent for network interfaces.
struct ByteCounter {
    std::uint64_t first = 0;
    std::uint64_t second = 0;
    friend bool operator==(const ByteCounter&, const ByteCounter&) = default;
};

using ByteCounters = std::map<std::string, ByteCounter>;

// One temperature sensor of a hardware-monitoring chip ("coretemp", "amdgpu", "nvme").
struct TemperatureSensor {
    std::string chip;   // the chip's name
    std::string label;  // the sensor's label, empty when it has none
    int index = 0;      // N of tempN_input
    int chipOrder = 0;  // which chip of that name it belongs to, 0 for the first
    double celsius = 0;
};

// One thermal zone ("x86_pkg_temp", "cpu_thermal") with its temperature.
struct ThermalZone {
    std::string type;
    double celsius = 0;
};

struct TemperatureSources {
    std::vector<TemperatureSensor> sensors;
    std::vector<ThermalZone> zones;
};

class SystemReadings {
public:
    virtual ~SystemReadings() = default;

    // Bytes of physical memory of the machine.
    virtual std::uint64_t physicalMemory() = 0;
    virtual std::optional<CpuTicks> cpuTicks() = 0;
    virtual std::optional<MemoryInfo> memoryInfo() = 0;
    // Absent when the kernel offers no pressure-stall information.
    virtual std::optional<MemoryStall> memoryStall() = 0;
    // The volume holding the user's home folder.
    virtual std::optional<VolumeCapacity> homeVolume() = 0;
    // Whole block devices (no partitions, loop, RAM or mapper devices), keyed by name.
    virtual std::optional<ByteCounters> diskCounters() = 0;
    // The counted network interfaces, keyed by name.
    virtual std::optional<ByteCounters> networkCounters() = 0;
    // The busy percentage of each graphics card that reports one (raw, unchecked).
    virtual std::vector<double> gpuBusyPercents() = 0;
    virtual TemperatureSources temperatureSources() = 0;
};

}  // namespace quillon
