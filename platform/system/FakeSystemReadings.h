/*
 * Stands in for a machine's readings: an override hands back the field a test has filled, with no
 * file or system call behind it.
 */
#pragma once
// SystemReadings for tests: every figure is a plain field the test sets; counts calls.
#include "platform/system/SystemReadings.h"

namespace quillon {

class FakeSystemReadings final : public SystemReadings {
public:
    // 16ull << 30 is 17179869184 bytes, or 16 GiB, so memory has a plausible size without set-up,
    // while the optional figures start out empty.
    std::uint64_t memory = 16ull << 30;
    std::optional<CpuTicks> cpu;
    std::optional<MemoryInfo> meminfo;
    std::optional<MemoryStall> stall;
    std::optional<VolumeCapacity> volume;
    std::optional<ByteCounters> disks;
    std::optional<ByteCounters> networks;
    std::vector<double> gpus;
    TemperatureSources temperatures;
    // Grows by one per cpuTicks call, even when cpu is empty; the other readings leave it alone.
    int cpuReads = 0;

    std::uint64_t physicalMemory() override { return memory; }
    std::optional<CpuTicks> cpuTicks() override {
        ++cpuReads;
        return cpu;
    }
    std::optional<MemoryInfo> memoryInfo() override { return meminfo; }
    std::optional<MemoryStall> memoryStall() override { return stall; }
    std::optional<VolumeCapacity> homeVolume() override { return volume; }
    std::optional<ByteCounters> diskCounters() override { return disks; }
    std::optional<ByteCounters> networkCounters() override { return networks; }
    std::vector<double> gpuBusyPercents() override { return gpus; }
    TemperatureSources temperatureSources() override { return temperatures; }
};

}  // namespace quillon
