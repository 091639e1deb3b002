/*
 * Builds update errors: two factories fill in a domain and leave the HTTP status and cause empty,
 * while chaining a cause returns a copy and leaves the original unchanged.
 */
#include "updates/engine/UpdateError.h"

namespace quillon {

UpdateError UpdateError::withUnderlying(UpdateError cause) const {
    UpdateError copy = *this;
    copy.underlying = std::make_shared<const UpdateError>(std::move(cause));
    return copy;
}

UpdateError engineError(int code, const QString& description) {
    return UpdateError{kUpdateEngineErrorDomain, code, description, std::nullopt, nullptr};
}

UpdateError networkFailure(int code, const QString& description) {
    return UpdateError{kUpdateNetworkErrorDomain, code, description, std::nullopt, nullptr};
}

}  // namespace quillon
