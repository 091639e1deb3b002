#pragma once
// One running instance per user and channel. The first start takes a lock file in
// the runtime folder named after the identifier (the bundle identifier, so release
// and development builds do not block each other) and listens for reopen requests;
// a later start finds the lock held, sends "reopen" and exits 0. A lock left by a
// process that died is taken over.
//
//     InstanceClaim claim = SingleInstance::acquire(bundleIdentifier);
//     if (claim.error()) { report it; exit 1; }
//     if (claim.secondary()) { claim.secondary()->notifyPrimary(); exit 0; }
//     connect(claim.primary(), &PrimaryInstance::reopenRequested, ...);
#include <QString>
#include <memory>
#include <optional>

#include "platform/foundation/Error.h"
#include "platform/session/instance/PrimaryInstance.h"
#include "platform/session/instance/SecondaryInstance.h"
#include "platform/session/instance/SingleInstanceError.h"

namespace quillon {

// The outcome of one claim: exactly one of primary, secondary and error is set.
class InstanceClaim {
public:
    static InstanceClaim asPrimary(std::unique_ptr<PrimaryInstance> primary);
    static InstanceClaim asSecondary(SecondaryInstance secondary);
    static InstanceClaim failed(Error error);

    PrimaryInstance* primary() const { return primary_.get(); }
    // Hands the running instance to its owner (it must outlive the event loop).
    std::unique_ptr<PrimaryInstance> takePrimary() { return std::move(primary_); }
    const std::optional<SecondaryInstance>& secondary() const { return secondary_; }
    const std::optional<Error>& error() const { return error_; }

private:
    std::unique_ptr<PrimaryInstance> primary_;
    std::optional<SecondaryInstance> secondary_;
    std::optional<Error> error_;
};

class SingleInstance {
public:
    // Claims the instance in the runtime folder ($XDG_RUNTIME_DIR, see XdgFolders.h).
    static InstanceClaim acquire(const QString& identifier);
    static InstanceClaim acquire(const QString& identifier, const QString& runtimeFolder);

    // "<folder>/<identifier>.lock" and "<folder>/<identifier>.socket".
    static QString lockPath(const QString& identifier, const QString& runtimeFolder);
    static QString serverPath(const QString& identifier, const QString& runtimeFolder);
    // Letters, digits, '.', '-' and '_', not starting with '.', at most 128 characters.
    static bool isValidIdentifier(const QString& identifier);
};

}  // namespace quillon
