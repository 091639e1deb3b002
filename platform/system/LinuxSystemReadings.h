#pragma once
// SystemReadings of a Linux machine: /proc (stat, meminfo, pressure/memory, diskstats,
// net/dev, net/route), /sys (block, class/net, class/drm, class/hwmon, class/thermal) and
// statvfs of the home folder. `root` replaces "/" in front of /proc and /sys, so tests
// can point the reader at a fixture tree; the app uses "/" and the user's home folder.
#include "platform/system/SystemReadings.h"

namespace quillon {

class LinuxSystemReadings final : public SystemReadings {
public:
    explicit LinuxSystemReadings(std::string root = "/", std::string home = {});

    std::uint64_t physicalMemory() override;
    std::optional<CpuTicks> cpuTicks() override;
    std::optional<MemoryInfo> memoryInfo() override;
    std::optional<MemoryStall> memoryStall() override;
    std::optional<VolumeCapacity> homeVolume() override;
    std::optional<ByteCounters> diskCounters() override;
    std::optional<ByteCounters> networkCounters() override;
    std::vector<double> gpuBusyPercents() override;
    TemperatureSources temperatureSources() override;

    // Bytes of physical memory (sysconf pages × page size); 0 when unknown.
    static std::uint64_t machinePhysicalMemory();

private:
    std::string path(const std::string& relative) const;

    std::string root_;
    std::string home_;
};

}  // namespace quillon
