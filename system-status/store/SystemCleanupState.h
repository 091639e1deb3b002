#pragma once
// Where Quick Clean stands: idle, cleaning, completed (with the bytes freed) or failed.
#include <cstdint>

namespace quillon {

struct SystemCleanupState {
    enum class Phase { idle, cleaning, completed, failed };
    Phase phase = Phase::idle;
    std::uint64_t bytes = 0;  // freed, for `completed`

    static SystemCleanupState idle() { return {}; }
    static SystemCleanupState cleaning() { return {Phase::cleaning, 0}; }
    static SystemCleanupState completed(std::uint64_t bytes) { return {Phase::completed, bytes}; }
    static SystemCleanupState failed() { return {Phase::failed, 0}; }

    friend bool operator==(const SystemCleanupState&, const SystemCleanupState&) = default;
};

}  // namespace quillon
