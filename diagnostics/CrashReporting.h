#pragma once
// Installs this app's crash-report handlers at start: the private folder under
// the state folder, the header line rendered now (nothing is formatted when the
// process dies), then the handlers of platform/crash.
#include <optional>

#include "platform/foundation/Error.h"

namespace quillon {

// With the current environment and main bundle. Returns the failure, if any; the app
// runs on without crash reports then.
std::optional<Error> installCrashReporting();

}  // namespace quillon
