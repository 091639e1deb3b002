#pragma once
// The per-user runtime folder that holds the instance lock and the reopen socket.
// Whoever can write there can take the lock or speak to the running instance, so
// the folder is checked before use: a real folder (not a link), owned by this
// user, closed to everybody else (no group or other permission bits, as the XDG
// rules ask of $XDG_RUNTIME_DIR).
#include <QString>
#include <optional>

#include "platform/foundation/Error.h"

namespace quillon {

// Creates `path` with mode 0700 when it is missing (its parent must exist), then
// checks it; returns why it cannot be used, or nothing when it is fit.
std::optional<Error> prepareRuntimeFolder(const QString& path);

}  // namespace quillon
