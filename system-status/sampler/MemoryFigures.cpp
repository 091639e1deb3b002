/*
 * Derives memory in use and a pressure level from optional kernel figures. Both used and pressure
 * build on available, so they share its fallback; a missing figure makes a result absent rather
 * than zero.
 */
#include "system-status/sampler/MemoryFigures.h"

#include <algorithm>

namespace quillon::MemoryFigures {

std::optional<std::uint64_t> available(const MemoryInfo& info) {
    if (info.available) return info.available;
    if (!info.free || !info.buffers || !info.cached) return std::nullopt;
    // Page cache makes MemFree alone read near zero on a healthy machine.
    const std::uint64_t reclaimable = *info.free + *info.buffers + *info.cached + info.reclaimableSlab.value_or(0);
    const std::uint64_t shared = info.shared.value_or(0);
    // The values are unsigned, so a plain subtraction would wrap when shared exceeds the sum.
    return reclaimable > shared ? reclaimable - shared : 0;
}

std::optional<std::uint64_t> used(const MemoryInfo& info, std::uint64_t physical) {
    auto free = available(info);
    if (!info.total || !free) return std::nullopt;
    const std::uint64_t inUse = *info.total > *free ? *info.total - *free : 0;
    // A physical size of 0 therefore yields 0 in use.
    return std::min(inUse, physical);
}

std::optional<SystemMemoryPressure> pressure(const std::optional<MemoryStall>& stall,
                                             const std::optional<MemoryInfo>& info) {
    std::optional<double> fraction;
    // A zero total leaves the fraction absent, which avoids the division.
    if (info && info->total && *info->total > 0) {
        if (auto free = available(*info)) fraction = static_cast<double>(*free) / static_cast<double>(*info->total);
    }
    if (!stall && !fraction) return std::nullopt;
    const auto stalled = [&](const std::optional<double>& average, double threshold) {
        return stall && average && *average >= threshold;
    };
    // Either sign is enough, and critical is tested first because its memory limit lies inside the
    // warning range. With 1 of 16 GiB available the fraction is 0.0625: not below 0.05, but below
    // 0.15, so warning.
    if (stalled(stall ? stall->fullAvg10 : std::nullopt, kCritical.stallPercent) ||
        (fraction && *fraction < kCritical.availableFraction)) {
        return SystemMemoryPressure::critical;
    }
    if (stalled(stall ? stall->someAvg10 : std::nullopt, kWarning.stallPercent) ||
        (fraction && *fraction < kWarning.availableFraction)) {
        return SystemMemoryPressure::warning;
    }
    return SystemMemoryPressure::normal;
}

}  // namespace quillon::MemoryFigures
