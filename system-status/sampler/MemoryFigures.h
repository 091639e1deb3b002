#pragma once
// Memory in use and memory pressure from the kernel's memory figures. Linux has no
// pressure level of its own: it is judged from the pressure-stall averages and the
// share of memory still available, with the thresholds in one table.
#include <cstdint>
#include <optional>

#include "platform/system/SystemReadings.h"
#include "system-status/model/SystemStatusSnapshot.h"

namespace quillon::MemoryFigures {

struct PressureThresholds {
    double stallPercent;        // "full" avg10 for critical, "some" avg10 for warning
    double availableFraction;   // available ÷ total below this
};
inline constexpr PressureThresholds kCritical{10.0, 0.05};
inline constexpr PressureThresholds kWarning{10.0, 0.15};

// Bytes available to programs without swapping: MemAvailable, or on old kernels
// free + buffers + page cache + reclaimable slab − shared memory.
std::optional<std::uint64_t> available(const MemoryInfo& info);
// Total − available, at least 0 and at most `physical`; absent when unknown.
std::optional<std::uint64_t> used(const MemoryInfo& info, std::uint64_t physical);
// Absent only when neither the stall figures nor the memory figures are known.
std::optional<SystemMemoryPressure> pressure(const std::optional<MemoryStall>& stall,
                                             const std::optional<MemoryInfo>& info);

}  // namespace quillon::MemoryFigures
