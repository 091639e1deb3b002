#pragma once
// The rule that turns a volume's capacity values into the two storage figures.
#include <cstdint>
#include <optional>
#include <utility>

namespace quillon::SystemStatusAccounting {

// (total, available) with available at most total; nothing without a positive total or
// without a non-negative available value (important usage first, else immediately free).
std::optional<std::pair<std::uint64_t, std::uint64_t>> storageCapacity(std::optional<std::int64_t> total,
                                                                       std::optional<std::int64_t> availableForImportantUsage,
                                                                       std::optional<std::int64_t> immediatelyFree);

}  // namespace quillon::SystemStatusAccounting
