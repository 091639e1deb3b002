#pragma once
// Codes of the "application" errors that claiming the single instance reports.
namespace quillon {

enum class SingleInstanceError {
    invalidIdentifier = 1,     // the identifier cannot name a file
    runtimeFolderUnusable = 2,  // missing, not ours, or open to others
    pathTooLong = 3,           // the socket path does not fit a Unix socket address
    lockFailed = 4,            // the lock file could not be created (not "held by another instance")
    listenFailed = 5,          // the reopen socket could not be opened
    primaryUnreachable = 6,    // a second start could not deliver "reopen"
    primaryCannotListen = 7,   // the socket path holds something else: the running copy cannot take requests
};

}  // namespace quillon
