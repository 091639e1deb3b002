/*
 * Sorts update errors by domain, code and chain of underlying errors, and looks up retry delays.
 * `isConfigurationFailure` asks `httpStatus` first, and a status found there settles the answer;
 * error codes count only without one. `isRecoverable` looks at the outermost error alone. The
 * functions keep no state and need no order of calls.
 */
#include "updates/controller/UpdateRecoveryPolicy.h"

#include <algorithm>

namespace quillon {

double UpdateRecoveryPolicy::tableEntry(int index) {
    return kDelays[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(kDelays.size()) - 1))];
}

// Attempts count from 1 and the table from 0: attempt 3 reads index 2, 600 s, and attempt 8 and
// later ones read index 7, 86400 s.
double UpdateRecoveryPolicy::delay(int attempt) {
    return std::min(tableEntry(std::min(std::max(attempt - 1, 0), 7)), kMaximumDelay);
}

namespace {

std::optional<int> statusInDescription(const QString& description) {
    if (!description.endsWith(QLatin1Char(')'))) return std::nullopt;
    const qsizetype open = description.lastIndexOf(QLatin1Char('('));
    if (open < 0) return std::nullopt;
    // For "failed (404)" `open` is 7, and 12 - 7 - 2 leaves the three characters "404".
    const QString inner = description.mid(open + 1, description.size() - open - 2);
    if (inner.isEmpty()) return std::nullopt;
    for (qsizetype i = 0; i < inner.size(); ++i) {
        const QChar c = inner[i];
        // isDigit alone also accepts the digits of other scripts, hence the ASCII bound. A sign
        // may stand only in front of something: "-404" passes this loop and is refused by the
        // range test.
        if (c.isDigit() && c.unicode() < 128) continue;
        if (i == 0 && (c == QLatin1Char('+') || c == QLatin1Char('-')) && inner.size() > 1) continue;
        return std::nullopt;
    }
    bool ok = false;
    const int value = inner.toInt(&ok);
    if (!ok || value < 100 || value > 599) return std::nullopt;
    return value;
}

}  // namespace

std::optional<int> UpdateRecoveryPolicy::httpStatus(const UpdateError& error) {
    const UpdateError* current = &error;
    // The outermost status wins, and the bound ends the walk however long the chain is.
    for (int examined = 0; current && examined < kChainDepth; ++examined) {
        if (current->httpStatus) return current->httpStatus;
        if (current->domain == kUpdateEngineErrorDomain && current->code == updateError::download) {
            if (auto status = statusInDescription(current->description)) return status;
        }
        current = current->underlying.get();
    }
    return std::nullopt;
}

bool UpdateRecoveryPolicy::isConfigurationFailure(const UpdateError& error) {
    // 404 gives true and 503 false, whatever codes the errors carry.
    if (auto status = httpStatus(error)) return *status >= 400 && *status <= 499 && *status != 408 && *status != 429;
    const UpdateError* current = &error;
    for (int examined = 0; current && examined < kChainDepth; ++examined) {
        // The first network error met decides either way; deeper errors and the outer engine code
        // are then not consulted.
        if (current->domain == kUpdateNetworkErrorDomain) {
            switch (current->code) {
                case networkError::badURL:
                case networkError::unsupportedURL:
                case networkError::secureConnectionFailed:
                case networkError::certificateBadDate:
                case networkError::certificateUntrusted: return true;
                default: return false;
            }
        }
        current = current->underlying.get();
    }
    if (error.domain != kUpdateEngineErrorDomain) return false;
    switch (error.code) {
        case updateError::feed:
        case updateError::unpacking:
        case updateError::signature:
        case updateError::validation: return true;
        default: return false;
    }
}

// An engine error outside the list is not recoverable even when a network error underlies it.
bool UpdateRecoveryPolicy::isRecoverable(const UpdateError& error) {
    if (error.domain == kUpdateNetworkErrorDomain) return error.code != networkError::cancelled;
    if (error.domain == kUpdateEngineErrorDomain) {
        switch (error.code) {
            case updateError::feed:
            case updateError::download:
            case updateError::unpacking:
            case updateError::signature:
            case updateError::validation: return true;
            default: return false;
        }
    }
    return false;
}

}  // namespace quillon
