#include "mottos/storage/MottoRepository.h"

#include <cerrno>

#include "core/environment/AppEnvironment.h"
#include "core/errors/PlatformFailure.h"
#include "core/errors/StorageFailure.h"
#include "platform/foundation/Files.h"

namespace quillon {

QString MottoRepository::defaultPath() { return AppEnvironment::current().dataFolder() + QLatin1Char('/') + kFileName; }

QByteArray MottoRepository::encode(const MottoSnapshot& snapshot) {
    Json envelope = Json::object();
    envelope["version"] = kVersion;
    envelope["state"] = snapshot.toJson();
    return json::dump(envelope);
}

MottoSnapshot MottoRepository::decode(const QByteArray& bytes) {
    // Other members are never read, so they are never built either.
    const auto parsed = json::parseKeeping(bytes, {"state", "version"});
    if (!parsed) throw StorageFailure::corruptData();
    MottoSnapshot state;
    qint64 version = 0;
    try {
        // The state decodes before the version is judged: a broken state is corrupt whatever its version.
        state = MottoSnapshot::fromJson(json::require(*parsed, "state"));
        version = json::int64At(*parsed, "version");
    } catch (const DecodingError&) {
        throw StorageFailure::corruptData();
    }
    if (version != kVersion) throw StorageFailure::unsupportedVersion(version);
    return state;
}

std::optional<MottoSnapshot> MottoRepository::load() const {
    Error error;
    const auto bytes = files::readAll(path_, &error);
    if (!bytes) {
        if (error.domain == kPosixDomain && error.code == ENOENT) return std::nullopt;
        throw PlatformFailure(error);
    }
    MottoSnapshot state = decode(*bytes);
    state.validate();
    return state;
}

void MottoRepository::save(const MottoSnapshot& snapshot) const {
    snapshot.validate();
    if (auto error = files::writeAtomically(path_, encode(snapshot), files::PermissionFailure::ignore)) {
        throw PlatformFailure(*error);
    }
}

}  // namespace quillon
