#pragma once
// Classifies update failures: which are worth retrying, which point at a broken
// configuration (retried no sooner than an hour), and the HTTP status behind one.
#include <array>
#include <optional>

#include "updates/engine/UpdateError.h"

namespace quillon {

class UpdateRecoveryPolicy {
public:
    UpdateRecoveryPolicy() = delete;

    // Seconds between retries by failures in a row: 30 s … 1 day.
    static constexpr std::array<double, 8> kDelays = {30, 120, 600, 3600, 7200, 14400, 28800, 86400};
    static constexpr double kMaximumDelay = 86400;
    static constexpr int kChainDepth = 8;

    // The delay table entry for `attempt` (attempts up to 1 give the first entry).
    static double delay(int attempt);
    static double tableEntry(int index);

    // The HTTP status along the error chain (at most 8 errors): a recorded status, or
    // "(NNN)" at the end of a download error's description.
    static std::optional<int> httpStatus(const UpdateError& error);
    // A 4xx other than 408/429, a bad or unsupported address, a failed or untrusted
    // secure connection, or (without a network error) a feed, unpacking, signature or
    // validation error.
    static bool isConfigurationFailure(const UpdateError& error);
    // Network errors except cancellation; feed, download, unpacking, signature and validation errors.
    static bool isRecoverable(const UpdateError& error);
};

}  // namespace quillon
