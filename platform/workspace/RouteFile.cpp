/*
 * Reads a file whole and sorts a failure by its errno into absent or unreadable.
 */
#include "platform/workspace/RouteFile.h"

#include <cerrno>

#include "platform/foundation/Files.h"

namespace quillon::routeFile {

Read read(const QString& path) {
    Error error;
    Read result;
    result.text = files::readAll(path, &error);
    if (result.text) return result;
    switch (error.code) {
    case ENOENT:
    case ENOTDIR:
    case EACCES:
    case EISDIR:
    case ELOOP:
    case ENAMETOOLONG:
        // Both fields keep their defaults, which is how callers see an absent file.
        break;
    default:
        result.unreadable = true;  // EFBIG, EINVAL (a FIFO or a device), EIO…
    }
    return result;
}

}  // namespace quillon::routeFile
