#pragma once
// What the entry point says about the one-instance claim: the running copy records
// an error when its reopen socket could not be opened (a second start could not
// reach it), and a second start names why it could not hand over its request.
#include "platform/foundation/Error.h"

namespace quillon {

class PrimaryInstance;

// Logs "app" / "instance.reopen_unavailable" (level error, fields "error" and
// "path") and warns on standard error when the running copy's socket is not listening.
void reportReopenSocket(const PrimaryInstance& instance);

// The lead of a second start's failure message for `error` from notifyPrimary().
const char* secondStartFailure(const Error& error);

}  // namespace quillon
