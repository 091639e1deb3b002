/*
 * Decides whether this start becomes the primary, becomes a secondary or fails, and wraps the
 * answer in an InstanceClaim. acquire() checks the identifier, the runtime folder and the socket
 * path length before it touches the lock, so a failure in these leaves no lock behind. The lock
 * alone settles who is primary; the socket path is only passed on to whichever side was chosen.
 */
#include "platform/session/instance/SingleInstance.h"

#include <QFile>
#include <QLockFile>
#include <sys/un.h>

#include "platform/foundation/XdgFolders.h"
#include "platform/session/instance/RuntimeFolder.h"

namespace quillon {

// A new claim has all its members empty, and each of the three factories fills just its own.
// Callers tell the outcomes apart by which one is set.
InstanceClaim InstanceClaim::asPrimary(std::unique_ptr<PrimaryInstance> primary) {
    InstanceClaim claim;
    claim.primary_ = std::move(primary);
    return claim;
}

InstanceClaim InstanceClaim::asSecondary(SecondaryInstance secondary) {
    InstanceClaim claim;
    claim.secondary_ = std::move(secondary);
    return claim;
}

InstanceClaim InstanceClaim::failed(Error error) {
    InstanceClaim claim;
    claim.error_ = std::move(error);
    return claim;
}

// The identifier becomes part of a file name. Without '/' among the allowed characters it cannot
// lead out of the runtime folder. A name of 128 characters passes here but can still be refused by
// the socket length check in acquire().
bool SingleInstance::isValidIdentifier(const QString& identifier) {
    if (identifier.isEmpty() || identifier.size() > 128 || identifier.startsWith(QLatin1Char('.'))) return false;
    for (const QChar c : identifier) {
        const char16_t u = c.unicode();
        const bool allowed = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
                             u == '.' || u == '-' || u == '_';
        if (!allowed) return false;
    }
    return true;
}

// Folder "/run/user/1000" and identifier "org.example.app" give
// "/run/user/1000/org.example.app.lock".
QString SingleInstance::lockPath(const QString& identifier, const QString& runtimeFolder) {
    return runtimeFolder + QLatin1Char('/') + identifier + QStringLiteral(".lock");
}

QString SingleInstance::serverPath(const QString& identifier, const QString& runtimeFolder) {
    return runtimeFolder + QLatin1Char('/') + identifier + QStringLiteral(".socket");
}

InstanceClaim SingleInstance::acquire(const QString& identifier) { return acquire(identifier, xdg::runtimeDir()); }

InstanceClaim SingleInstance::acquire(const QString& identifier, const QString& runtimeFolder) {
    if (!isValidIdentifier(identifier)) {
        return InstanceClaim::failed(Error::application(
            int(SingleInstanceError::invalidIdentifier),
            QStringLiteral("\"%1\" cannot name the instance lock: use letters, digits, '.', '-' and '_'.")
                .arg(identifier)));
    }
    if (auto unusable = prepareRuntimeFolder(runtimeFolder)) return InstanceClaim::failed(*unusable);

    const QString socketPath = serverPath(identifier, runtimeFolder);
    // The limit counts encoded bytes, not characters, and ">=" keeps room for the closing zero:
    // with the 108 bytes Linux has here, a path of 107 passes and one of 108 does not.
    if (QFile::encodeName(socketPath).size() >= qsizetype(sizeof(sockaddr_un::sun_path))) {
        return InstanceClaim::failed(Error::application(
            int(SingleInstanceError::pathTooLong),
            QStringLiteral("The reopen socket path %1 is longer than a local socket address allows.").arg(socketPath)));
    }

    auto lock = std::make_unique<QLockFile>(lockPath(identifier, runtimeFolder));
    // Held for the whole run: only a dead holder makes the lock stale, never its age.
    lock->setStaleLockTime(0);
    // A wait of 0 makes this a single attempt. On success the lock moves into the PrimaryInstance,
    // so it stays held as long as that object lives.
    if (lock->tryLock(0)) return InstanceClaim::asPrimary(std::make_unique<PrimaryInstance>(std::move(lock), socketPath));

    switch (lock->error()) {
    case QLockFile::LockFailedError:
        // Only this error means that another process holds the lock; the other cases are real
        // failures.
        return InstanceClaim::asSecondary(SecondaryInstance(socketPath));
    case QLockFile::PermissionError:
        return InstanceClaim::failed(Error::application(
            int(SingleInstanceError::lockFailed),
            QStringLiteral("The instance lock %1 cannot be created: permission denied.").arg(lock->fileName())));
    default:
        return InstanceClaim::failed(Error::application(
            int(SingleInstanceError::lockFailed),
            QStringLiteral("The instance lock %1 cannot be created.").arg(lock->fileName())));
    }
}

}  // namespace quillon
