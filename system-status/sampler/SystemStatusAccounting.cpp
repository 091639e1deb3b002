/*
 * Reduces a volume's signed, optional capacity values to a consistent unsigned pair, or to nothing
 * when they are unusable.
 */
#include "system-status/sampler/SystemStatusAccounting.h"

#include <algorithm>

namespace quillon::SystemStatusAccounting {

std::optional<std::pair<std::uint64_t, std::uint64_t>> storageCapacity(std::optional<std::int64_t> total,
                                                                       std::optional<std::int64_t> important,
                                                                       std::optional<std::int64_t> immediate) {
    if (!total || *total <= 0) return std::nullopt;
    std::optional<std::int64_t> available;
    // Zero counts as a real value, a full volume; only an absent or negative one moves on to the
    // next.
    if (important && *important >= 0) available = important;
    else if (immediate && *immediate >= 0) available = immediate;
    if (!available) return std::nullopt;
    const auto totalBytes = static_cast<std::uint64_t>(*total);
    // A total of 100 with 120 available gives (100, 100).
    return std::pair{totalBytes, std::min(static_cast<std::uint64_t>(*available), totalBytes)};
}

}  // namespace quillon::SystemStatusAccounting
