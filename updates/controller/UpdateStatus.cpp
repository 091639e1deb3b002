/*
 * Maps a status to its name from the kind alone, except that `available` carries its version too:
 * version 2.1 gives "available(2.1)".
 */
#include "updates/controller/UpdateStatus.h"

namespace quillon {

QString statusName(const UpdateStatus& status) {
    // There is no default case, so a compiler can warn when a new kind has no name here.
    switch (status.kind) {
        case UpdateStatus::available: return QStringLiteral("available(%1)").arg(status.version);
        case UpdateStatus::unavailable: return QStringLiteral("unavailable");
        case UpdateStatus::idle: return QStringLiteral("idle");
        case UpdateStatus::checking: return QStringLiteral("checking");
        case UpdateStatus::downloading: return QStringLiteral("downloading");
        case UpdateStatus::downloaded: return QStringLiteral("downloaded");
        case UpdateStatus::readyToInstall: return QStringLiteral("readyToInstall");
        case UpdateStatus::installing: return QStringLiteral("installing");
        case UpdateStatus::noUpdate: return QStringLiteral("noUpdate");
        case UpdateStatus::failed: return QStringLiteral("failed");
        case UpdateStatus::retryWaiting: return QStringLiteral("retryWaiting");
        case UpdateStatus::offlineWaiting: return QStringLiteral("offlineWaiting");
    }
    // Reached only when `kind` holds a value outside the enumeration.
    return {};
}

}  // namespace quillon
